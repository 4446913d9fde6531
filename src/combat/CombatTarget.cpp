// A battle point or a followed unit.
#include "combat/CombatTarget.h"

#include "combat/CombatObject.h"

DPoint CombatTarget::GetPoint() const { return unit_ ? unit_->GetExactPosition() : point_; }
