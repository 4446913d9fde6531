// The battle marker of a sector.
#include "combat/CombatMarker.h"

#include "combat/Combat.h"
#include "universe/Sector.h"

CombatMarker::CombatMarker(const Point& position, Sector* sector, Combat& battle)
    : frameTimer_(kFrameRate), battle_(battle), sector_(sector) {
    SetPosition(position);
    SetCombat(&battle);
    if (sector_) sector_->AddCombatMarker(this);
}

CombatMarker::~CombatMarker() {
    if (sector_) sector_->RemoveCombatMarker(this);
}

int32_t CombatMarker::TakePicture(int32_t mode) {
    if (mode == 1) {
        if (frameTimer_.IsDue()) frame_ = static_cast<uint8_t>((frame_ + 1) % kFrames);
        return kFirstFramePicture + frame_;
    }
    return mode == 0 ? kMapPicture : kNoPicture;
}
