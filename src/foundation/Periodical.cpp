// The idler list of the main loop.
#include "foundation/Periodical.h"

namespace {
Periodical* gHead = nullptr;

// The walk of RunAll in progress: the idler ticking now and the one it visits next, so that
// Unregister can keep the walk off unlinked objects.
Periodical* gTicking = nullptr;
Periodical* gVisitNext = nullptr;
bool gTickingLeft = false;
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
    if (gTicking != nullptr && gVisitNext == nullptr && gTicking->next_ == this) {
        gVisitNext = this;  // appended behind the last idler while it ticks: it ticks this pass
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
    if (this == gTicking) {
        gTickingLeft = true;
    }
    if (this == gVisitNext) {
        gVisitNext = next_;
    }
    next_ = nullptr;
    registered_ = false;
}

void Periodical::RunAll() {
    Periodical* idler = gHead;
    while (idler != nullptr) {
        gTicking = idler;
        gVisitNext = idler->next_;
        gTickingLeft = false;
        idler->Tick();
        if (gTickingLeft) {
            break;
        }
        idler = gVisitNext;
    }
    gTicking = nullptr;
    gVisitNext = nullptr;
    gTickingLeft = false;
}

int Periodical::CountRegistered() {
    int count = 0;
    for (Periodical* idler = gHead; idler != nullptr; idler = idler->next_) {
        ++count;
    }
    return count;
}
