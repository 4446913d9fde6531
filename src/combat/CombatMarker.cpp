// The battle marker of a sector.
#include "combat/CombatMarker.h"

#include "combat/Combat.h"
#include "foundation/Stopwatch.h"
#include "universe/Sector.h"

// Ties the marker to its sector for exactly its own lifetime: the constructor joins the sector's
// markers and the destructor leaves them, both skipped without a sector.
CombatMarker::CombatMarker(const Point& position, Sector* sector, Combat& battle)
    : battle_(battle), sector_(sector) {
    GetFrameTimer() = Stopwatch::FromZero(kFrameRate);
    SetPosition(position);
    SetCombat(&battle);
    if (sector_) sector_->AddCombatMarker(this);
}

CombatMarker::~CombatMarker() {
    if (sector_) sector_->RemoveCombatMarker(this);
}
