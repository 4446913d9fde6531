// What the toolkit asks of the application that runs it, declared here and implemented above
// (Appl): the commander windows and screen controllers report to, the dirty rectangles that
// drawing marks, the cursor, the word that a pane is going away, and the one dialog slot that the
// toolkit's question opens in.
#pragma once

#include "foundation/Rect.h"
#include "ui/Cmnder.h"

class OrvCursor;
class Pane;
class Window;

class ToolkitHost : public Cmnder {
public:
    ToolkitHost(const ToolkitHost&) = delete;
    ToolkitHost& operator=(const ToolkitHost&) = delete;

    // The running application; null without one.
    static ToolkitHost* Get() { return host_; }
    // An area to copy to the screen in the next pass; without an application nothing is recorded.
    static void AddDirtyRect(const Rect& rect) {
        if (host_ != nullptr) host_->MarkDirty(rect);
    }
    static bool IsRectDirty(const Rect& rect) { return host_ != nullptr && host_->IsDirty(rect); }
    // A pane being destroyed: nothing of the application may point at it any more.
    static void ForgetPane(Pane* pane) {
        if (host_ != nullptr) host_->Forget(pane);
    }

    virtual OrvCursor* GetCursor() const = 0;
    // The window of the screen on show; null without one.
    virtual Window* GetScreenWindow() const = 0;
    // Opens the toolkit's question (ConfirmDlg) as the one dialog over the screen; false when no
    // dialog can open. An application without dialogs opens none.
    virtual bool OpenQuestion() { return false; }
    // Closes the dialog that is open, the question among them.
    virtual void CloseQuestion() {}

protected:
    // The one running application becomes the host while it lives.
    ToolkitHost();
    ~ToolkitHost() override;

    virtual void MarkDirty(const Rect& rect) = 0;
    virtual bool IsDirty(const Rect& rect) const = 0;
    virtual void Forget(Pane* pane) = 0;

private:
    inline static ToolkitHost* host_ = nullptr;
};
