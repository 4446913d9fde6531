// The computer's command of one owner's ships in a battle: it pairs idle ships with enemy units
// and gives each pair an attack order. It moves and fires nothing itself.
#pragma once

#include <cstdint>

class Combat;
class CombatShip;

class CombatController {
public:
    // A new controller sits out its first three runs.
    static constexpr int32_t kIdleRuns = 3;

    CombatController(Combat& battle, int32_t owner);

    // One run: from the fourth on, idle ships get targets in the order of their roles.
    void AssignTargets();
    // Auto-resolve: acts on this very call.
    void AssignNow();

    int32_t GetOwner() const { return owner_; }
    int32_t GetCalls() const { return calls_; }
    // A computer owner's controller commands every ship; a human's only the ships handed to it.
    bool Commands(const CombatShip& ship) const;

private:
    Combat& battle_;
    int32_t calls_ = 0;
    int32_t owner_ = 0;
};
