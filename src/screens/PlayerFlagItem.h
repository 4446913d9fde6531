// A player's flag button in the foreign screen's row of players, with its relation icon.
#pragma once

#include "ui/ListItem.h"

class PlayerFlagItem : public ListItem {
public:
    static constexpr int32_t kFace = 15001;          // + 1 selected
    static constexpr int32_t kRelationIcons = 15501;  // war; 15503 peace, 15505 alliance

    explicit PlayerFlagItem(int32_t playerIndex);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetPlayerIndex() const { return playerIndex_; }
    // The relation icon shown; 0 for none (an eliminated player, or no treaty).
    int32_t RelationIcon() const;

private:
    int32_t playerIndex_;
};
