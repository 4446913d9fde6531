// One of the local player's espionage missions in the foreign screen: its kind, how much of it
// is paid and whom it is aimed at. The row names the mission by its owner and queue serial and
// finds it again on every draw.
#pragma once

#include <cstdint>

#include "screens/TextRow.h"

class EspionageMission;

class EspionageMissionItem : public TextRow {
public:
    EspionageMissionItem(int32_t owner, uint32_t serial);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override { return GetMission() != nullptr; }
    // The mission while it is still queued; null once it has left the queue.
    EspionageMission* GetMission() const;
    // "Steal Ship 40% vs. Name".
    static StringC Describe(const EspionageMission& mission);

private:
    int32_t owner_;
    uint32_t serial_;
};
