// A technology of the research window's list: its name, its kind, and "Known" or its research
// cost for the player, highlighted while the player researches it.
#pragma once

#include "screens/TechItem.h"

class ResearchItem : public TechItem {
public:
    ResearchItem(int32_t key, int32_t tech, int32_t playerIndex);
    void Draw(DrawPort& port, const Rect& rect) override;

    // The technology's kind (0..9, the entry of the kind names) and its research cost for the
    // row's player; -1 when the technology or the player is gone.
    int32_t GetKind() const;
    int32_t GetResearchCost() const;
    bool IsBeingResearched() const;

private:
    int32_t playerIndex_;
};
