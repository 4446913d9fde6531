// Keeps a pane alive across the broadcasts of one of its handlers: a listener may close the
// screen and release the pane, which then goes only when the handler lets go of it.
#pragma once

#include "ui/Pane.h"

class PaneHold {
public:
    // A pane nobody shares yet (count 0) is owned by its maker and left alone.
    explicit PaneHold(Pane& pane) : pane_(pane), held_(pane.GetUseCount() > 0) {
        if (held_) pane_.AddRef();
    }
    ~PaneHold() {
        if (held_) pane_.Release();
    }
    PaneHold(const PaneHold&) = delete;
    PaneHold& operator=(const PaneHold&) = delete;

private:
    Pane& pane_;
    bool held_;
};
