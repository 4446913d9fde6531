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
    // A candidate better than the present advisor in the area shows that skill in the own-text
    // colour.
    void SetBetter(int32_t area, bool better) {
        area_ = area;
        better_ = better;
    }
    bool IsBetter() const { return better_; }

private:
    int32_t personelId_;
    int32_t playerIndex_;
    int32_t area_ = -1;
    bool better_ = false;
};
