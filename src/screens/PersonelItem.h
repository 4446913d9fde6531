// A member of a player's personnel by post: an advisor's area, or "Governor of <star> System".
#pragma once

#include "screens/TextRow.h"

class PersonelItem : public TextRow {
public:
    PersonelItem(int32_t personelId, int32_t playerIndex);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    // What the row shows; empty when the member is gone.
    StringC GetText() const;
    int32_t GetPersonelId() const { return personelId_; }

private:
    int32_t personelId_;
    int32_t playerIndex_;
};
