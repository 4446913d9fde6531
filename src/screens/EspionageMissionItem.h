// One of a player's queued espionage missions: its kind, how far it is paid and its target.
#pragma once

#include <cstdint>

#include "screens/TextRow.h"

class EspionageMission;

class EspionageMissionItem : public TextRow {
public:
    // The mission is found again in its owner's queue on every draw (by its queue number), so
    // a mission that was carried out or called off leaves the row empty.
    explicit EspionageMissionItem(const EspionageMission& mission);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override { return GetMission() != nullptr; }
    // The mission while it is queued, else null.
    EspionageMission* GetMission() const;
    // What the row shows; empty when the mission is gone.
    StringC GetText() const;

private:
    int32_t owner_;
    uint32_t serial_;
};
