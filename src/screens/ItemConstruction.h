// An item under construction at a colony: the technology's turning picture, its name and the
// percent built, 20 frames a second.
#pragma once

#include <cstdint>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "foundation/StringC.h"
#include "ui/Pane.h"

class Planet;
class player;

class ItemConstruction : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 19600;
    static constexpr int32_t kFrames = 36;

    ItemConstruction();
    int32_t GetClassType() const override { return kClassId; }

    // Until both player and planet are set the pane draws only what lies behind it.
    void SetItem(int32_t tech, player* owner, Planet* planet);
    int32_t GetFrame() const { return frame_; }
    // The picture of the frame now in the technology picture file; -1 for none.
    int32_t GetPictureId() const;
    // The percent line: the colony's progress on the item, truncated, and the percent sign.
    StringC PercentText() const;

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    int32_t tech_ = -1;
    player* owner_ = nullptr;
    Planet* planet_ = nullptr;
    int32_t frame_ = 0;
    Stopwatch clock_{20};
};
