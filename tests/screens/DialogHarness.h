// The dialogs over a running game: open one over a screen, find and click its controls, and read
// back the packets it hands to a network game (where they wait for a later tick).
#pragma once

#include <memory>
#include <vector>

#include "../game/FakeNetworkLink.h"
#include "ScreenHarness.h"
#include "foundation/MemoryStream.h"
#include "game/Packet.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

class DialogHarness : public ScreenHarness {
protected:
    // The dialog of the kind over the screen, as its controller class.
    template <class Dialog>
    Dialog* OpenDialogOver(int32_t screenId, int32_t kind) {
        if (Open(screenId) == nullptr) return nullptr;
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

    // From here on the game is a network game whose packets wait for a later tick.
    void Capture() { link_ = std::make_unique<FakeNetworkLink>(); }
    // The packets of the type handed over so far, read back.
    template <class P>
    std::vector<P> Sent(int32_t type) const {
        std::vector<P> packets;
        if (link_ == nullptr) return packets;
        for (const FakeNetworkLink::Sent& sent : link_->queued) {
            if (sent.type != type) continue;
            MemoryStream stream(sent.bytes.data(), static_cast<int32_t>(sent.bytes.size()));
            P packet;
            packet.Read(stream);
            packets.push_back(packet);
        }
        return packets;
    }
    size_t CountSent() const { return link_ != nullptr ? link_->queued.size() : 0; }

    std::unique_ptr<FakeNetworkLink> link_;
};
