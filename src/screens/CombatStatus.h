// The plate behind the combat screen's order panel.
#pragma once

#include <cstdint>

#include "ui/Pane.h"

// Adds to Pane just a class id, a plate picture and the drawing of it, and keeps no state of its
// own.
class CombatStatus : public Pane {
public:
    static constexpr int32_t kClassId = 24003;
    static constexpr int32_t kPlate = 24001;

    CombatStatus() = default;
    CombatStatus(int32_t id, const Rect& frame) : Pane(id, frame, true, true) {}
    int32_t GetClassType() const override { return kClassId; }

protected:
    void Draw() override;
};
