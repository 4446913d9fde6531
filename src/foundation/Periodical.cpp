// The idler list of the main loop.
#include "foundation/Periodical.h"

namespace {
Periodical* gHead = nullptr;

// A pass of RunAll in progress: the idler ticking now and the one it visits next, so that
// Register and Unregister can keep the walk on listed objects. An idler may run a nested pass
// (a modal loop), so the passes form a chain from the innermost.
struct Walk {
    Periodical* ticking = nullptr;
    Periodical* visitNext = nullptr;
    bool tickingLeft = false;
    Walk* outer = nullptr;
};
Walk* gWalk = nullptr;
}  // namespace

Periodical::~Periodical() { Unregister(); }

void Periodical::Register() {
    if (registered_) {
        return;
    }
    Periodical** link = &gHead;
    while (*link != nullptr) {
        link = &(*link)->next_;
    }
    *link = this;
    next_ = nullptr;
    registered_ = true;
    for (Walk* walk = gWalk; walk != nullptr; walk = walk->outer) {
        if (walk->visitNext == nullptr && walk->ticking != nullptr && !walk->tickingLeft &&
            walk->ticking->next_ == this) {
            walk->visitNext = this;  // appended behind the idler ticking last: it ticks this pass
        }
    }
}

void Periodical::Unregister() {
    if (!registered_) {
        return;
    }
    Periodical** link = &gHead;
    while (*link != this) {
        link = &(*link)->next_;
    }
    *link = next_;
    for (Walk* walk = gWalk; walk != nullptr; walk = walk->outer) {
        if (this == walk->ticking) {
            walk->tickingLeft = true;
        }
        if (this == walk->visitNext) {
            walk->visitNext = next_;
        }
    }
    next_ = nullptr;
    registered_ = false;
}

void Periodical::RunAll() {
    Walk walk;
    walk.outer = gWalk;
    gWalk = &walk;
    // An idler that throws ends the pass; the walk must not stay listed behind it.
    struct Unlink {
        Walk& walk;
        ~Unlink() { gWalk = walk.outer; }
    } unlink{walk};
    Periodical* idler = gHead;
    while (idler != nullptr) {
        walk.ticking = idler;
        walk.visitNext = idler->next_;
        walk.tickingLeft = false;
        idler->Tick();
        if (walk.tickingLeft) {
            break;
        }
        idler = walk.visitNext;
    }
}

int Periodical::CountRegistered() {
    int count = 0;
    for (Periodical* idler = gHead; idler != nullptr; idler = idler->next_) {
        ++count;
    }
    return count;
}

int32_t Periodical::MsUntilNextDue(int32_t limit) {
    int32_t soonest = limit;
    for (Periodical* idler = gHead; idler != nullptr && soonest > 0; idler = idler->next_) {
        const int32_t due = idler->MsUntilDue();
        if (due < soonest) soonest = due < 0 ? 0 : due;
    }
    return soonest;
}
