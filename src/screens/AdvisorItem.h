// A governor who could become an advisor (the advisor appointment dialog): where it governs and
// its four skills.
#pragma once

#include "screens/TextRow.h"

class AdvisorItem : public TextRow {
public:
    AdvisorItem(int32_t personelId, int32_t playerIndex);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetPersonelId() const { return personelId_; }

private:
    int32_t personelId_;
    int32_t playerIndex_;
};
