// The command chain and the target switch.
#include "ui/Cmnder.h"

#include "foundation/Report.h"
#include "ui/KeyEvent.h"

// Keeps commanders in a tree and one target_ shared by them all. Keys, commands and status queries
// climb through superior_ until an override answers. SwitchTarget keeps the duty states in step
// with the target, so that the path from the root down to it is on duty; SetTarget alone does not.
// Latent states remember a path below a commander, which RestoreTarget follows.
Cmnder::Cmnder(Cmnder* superior) { SetSuperior(superior); }

Cmnder::~Cmnder() {
    // The target lies in this branch: it climbs to the superior, as if given up.
    if (IsOnDuty()) {
        if (superior_ != nullptr) {
            SwitchTarget(superior_);
        } else {
            if (target_ != nullptr) target_->BeNotTarget();
            target_ = nullptr;
        }
    }
    // Still needed after the block above: the target may have been set by SetTarget without any
    // duty, or a superior may have refused the switch.
    if (target_ == this) SetTarget(superior_);
    // Subordinates belong to their owners (a view owns its panes, a controller its window), so
    // they are only unlinked here, never deleted a second time.
    while (firstSub_ != nullptr) {
        Cmnder* sub = firstSub_;
        firstSub_ = sub->nextSibling_;
        sub->nextSibling_ = nullptr;
        sub->superior_ = nullptr;
    }
    SetSuperior(nullptr);
}

bool Cmnder::Accepts(int32_t) const { return true; }

bool Cmnder::AttemptQuit(int32_t option) {
    // The first refusal stops the round. The sibling link is read after the call, so an override
    // must not unlink its commander while it answers.
    for (Cmnder* sub = firstSub_; sub != nullptr; sub = sub->nextSibling_) {
        if (!sub->AttemptQuit(option)) return false;
    }
    return AllowQuit(option);
}

bool Cmnder::AllowQuit(int32_t) { return true; }

void Cmnder::AddSubordinate(Cmnder* sub) {
    sub->nextSibling_ = firstSub_;
    firstSub_ = sub;
}

// Walks the links rather than the nodes, so the first entry needs no special case. A commander
// that is not in the list changes nothing.
void Cmnder::RemoveSubordinate(Cmnder* sub) {
    for (Cmnder** link = &firstSub_; *link != nullptr; link = &(*link)->nextSibling_) {
        if (*link == sub) {
            *link = sub->nextSibling_;
            sub->nextSibling_ = nullptr;
            return;
        }
    }
}

// Setting the same superior again moves this commander to the front of the list. Duty states and
// the target stay as they are.
void Cmnder::SetSuperior(Cmnder* superior) {
    if (superior_ != nullptr) superior_->RemoveSubordinate(this);
    superior_ = superior;
    if (superior != nullptr) superior->AddSubordinate(this);
}

void Cmnder::RestoreTarget() {
    Cmnder* node = this;
    while (Cmnder* latent = node->GetLatentSub()) node = latent;
    SwitchTarget(node);
}

bool Cmnder::AllowSubTarget(Cmnder* newTarget) {
    return superior_ == nullptr || superior_->AllowSubTarget(newTarget);
}

bool Cmnder::HandleKeyPress(const KeyEvent& key) {
    return superior_ != nullptr && superior_->HandleKeyPress(key);
}

void Cmnder::FindCommandStatus(int16_t command, uint8_t* enabled, uint8_t* marked, intptr_t extra) {
    if (superior_ != nullptr) {
        superior_->FindCommandStatus(command, enabled, marked, extra);
        return;
    }
    *enabled = 0;
    *marked = 0;
}

bool Cmnder::ObeyCommand(int16_t command, int32_t parameter) {
    return superior_ != nullptr && superior_->ObeyCommand(command, parameter);
}

Cmnder* Cmnder::GetLatentSub() const {
    for (Cmnder* sub = firstSub_; sub != nullptr; sub = sub->nextSibling_) {
        if (sub->duty_ == kLatent) return sub;
    }
    return nullptr;
}

// Marks the path from here down to sub as latent and returns its top node, a direct subordinate.
// Null clears this commander's latent mark and returns this commander; one that is on duty changes
// nothing.
Cmnder* Cmnder::SetLatentSub(Cmnder* sub) {
    if (IsOnDuty()) return this;
    if (sub != nullptr) {
        bool below = false;
        for (Cmnder* node = sub->superior_; node != nullptr; node = node->superior_) {
            if (node == this) {
                below = true;
                break;
            }
        }
        if (!below) {
            DebugReport(ReportType::Assert, "inSub is not a subordinate");
            ReportAssertion("Cmnder", __LINE__);
            sub = this;
        }
    } else {
        sub = this;
    }
    // Old marks go first, at sub too, so that each node on the path has one latent subordinate at
    // most and the path ends at sub. The loop ends only because sub is this commander or lies
    // below it.
    for (Cmnder* node = sub;; node = node->superior_) {
        if (Cmnder* old = node->GetLatentSub()) old->duty_ = kOffDuty;
        if (node == this) break;
    }
    Cmnder* marked = nullptr;
    for (Cmnder* node = sub; node != this; node = node->superior_) {
        node->duty_ = kLatent;
        marked = node;
    }
    return marked != nullptr ? marked : sub;
}

void Cmnder::SetTarget(Cmnder* target) {
    target_ = target;
    if (target != nullptr) target->BeTarget();
}

bool Cmnder::SwitchTarget(Cmnder* target) {
    Cmnder* old = target_;
    if (target == old) return true;
    Cmnder* next = target;
    // Null gives the target up to the old target's superior rather than leaving none, unless the
    // old target is a root.
    if (target == nullptr) {
        old->BeNotTarget();
        next = old->superior_;
        TakeOffDuty(old, old->superior_);
    } else if (old == nullptr) {
        TakeOnDuty(target);
    } else {
        Cmnder* onDuty = target;
        while (onDuty != nullptr && !onDuty->IsOnDuty()) onDuty = onDuty->superior_;
        // The nearest commander on duty at or above the new target is asked before anything
        // changes, so a refusal leaves target and duties intact.
        if (onDuty != nullptr && !onDuty->AllowSubTarget(target)) return false;
        old->BeNotTarget();
        if (onDuty == old) {
            TakeOnDuty(target);
        } else if (onDuty == target) {
            TakeOffDuty(old, target);
        } else {
            TakeOffDuty(old, onDuty);
            TakeOnDuty(target);
        }
    }
    SetTarget(next);
    return true;
}

void Cmnder::TakeOnDuty(Cmnder* commander) {
    if (commander->IsOnDuty()) return;
    // Superiors first, so DutyStarted runs from the top down.
    if (commander->superior_ != nullptr) TakeOnDuty(commander->superior_);
    commander->duty_ = kOnDuty;
    commander->DutyStarted();
}

void Cmnder::TakeOffDuty(Cmnder* commander, Cmnder* stop) {
    for (Cmnder* node = commander; node != nullptr; node = node->superior_) {
        node->duty_ = kLatent;
        node->DutyEnded();
        if (node->superior_ == stop) {
            // Only the node just below stop ends off duty; those beneath it stay latent. Going
            // from a leaf through a middle node to the root leaves the leaf latent and the middle
            // off duty, and restoring from the middle finds the leaf again.
            node->duty_ = kOffDuty;
            return;
        }
    }
}
