// A player of the foreign screen and the proposal dialog: the name and the treaty's name.
#pragma once

#include "screens/TextRow.h"

class PlayerItem : public TextRow {
public:
    PlayerItem(int32_t playerIndex, int32_t treatyType);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPlayerItem() const override { return true; }
    bool IsPresent() const override;
    int32_t GetPlayerIndex() const { return playerIndex_; }
    int32_t GetTreatyType() const { return treatyType_; }
    // The entry of the treaty names shown for a treaty type (0 for a type outside 0..6).
    static int32_t TreatyNameEntry(int32_t treatyType);

private:
    int32_t playerIndex_;
    int32_t treatyType_;
};
