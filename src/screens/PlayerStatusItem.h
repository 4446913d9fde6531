// A player of the developer screen: flag, name and whether it is eliminated, in the colour of its
// relation.
#pragma once

#include "screens/TextRow.h"

class PlayerStatusItem : public TextRow {
public:
    explicit PlayerStatusItem(int32_t playerIndex);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetPlayerIndex() const { return playerIndex_; }

private:
    int32_t playerIndex_;
};
