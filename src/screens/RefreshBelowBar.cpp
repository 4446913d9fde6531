// Redraw of panes that lie under the message bar's list.
#include "screens/RefreshBelowBar.h"

#include "screens/MessageBar.h"
#include "screens/ScreenHost.h"
#include "ui/View.h"

void RefreshBelowBar(Pane& pane) {
    ScreenHost* app = ScreenHost::Get();
    MessageBar* bar = app != nullptr ? app->GetMessageBar() : nullptr;
    const Rect frame = pane.GetFrameRect();
    const Rect& list = MessageBar::kListPanel;
    const bool covered = bar != nullptr && bar->GetMode() == MessageBar::kUnfolded && bar->IsVisible() &&
                         frame.left < list.right && list.left < frame.right && frame.top < list.bottom &&
                         list.top < frame.bottom;
    if (!covered) {
        pane.Refresh();
        return;
    }
    View* top = pane.GetSuperView();
    while (top != nullptr && top->GetSuperView() != nullptr) top = top->GetSuperView();
    if (top != nullptr) top->DrawRect(frame);
}
