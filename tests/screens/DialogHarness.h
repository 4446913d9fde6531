// The dialogs over a running game: open one over a screen, find and click its controls, and count
// the packets it hands to a network game (the screen harness reads them back).
#pragma once

#include <vector>

#include "ScreenHarness.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

class DialogHarness : public ScreenHarness {
protected:
    // The dialog of the kind over the screen, as its controller class.
    template <class Dialog>
    Dialog* OpenDialogOver(ScreenId screen, DialogKind kind) {
        if (Open(screen) == nullptr) return nullptr;
        return dynamic_cast<Dialog*>(app_->OpenDialog(kind));
    }
    ViewCmnder* Dialog() const { return app_->GetDialog(); }
    template <class T>
    T* Find(int32_t id) const {
        ViewCmnder* dialog = app_->GetDialog();
        Window* window = dialog != nullptr ? dialog->GetWindow() : nullptr;
        return window != nullptr ? dynamic_cast<T*>(window->FindById(id)) : nullptr;
    }
    // A click in the middle of the dialog's control, through the main loop.
    void ClickControl(int32_t id) {
        Pane* pane = Find<Pane>(id);
        ASSERT_NE(pane, nullptr) << id;
        const Rect r = pane->GetFrameRect();
        Click(r.GetCenterX(), r.GetCenterY());
    }
    // A click on a list's row (the first row is 0).
    void ClickRow(int32_t listId, int32_t index) {
        Darklist* list = Find<Darklist>(listId);
        ASSERT_NE(list, nullptr) << listId;
        ListItem* row = list->GetFirst();
        for (int32_t i = 0; i < index && row != nullptr; ++i) row = row->GetNext();
        ASSERT_NE(row, nullptr);
        const Rect r = row->GetRect();
        Click(r.left + 20, r.GetCenterY());
    }
    template <class Row>
    std::vector<Row*> Rows(int32_t listId) const {
        std::vector<Row*> rows;
        Darklist* list = Find<Darklist>(listId);
        for (ListItem* row = list != nullptr ? list->GetFirst() : nullptr; row != nullptr; row = row->GetNext()) {
            rows.push_back(dynamic_cast<Row*>(row));
        }
        return rows;
    }

    // Packets handed over since Capture, of every type.
    size_t CountSent() const { return link_ != nullptr ? link_->queued.size() : 0; }
};
