// A pane that screens without the message bar (the hub) place in their layout to show the newest
// game message; a double click runs its go-to action.
#pragma once

#include <cstdint>

#include "foundation/CommandListener.h"
#include "ui/Pane.h"

class Message;

class MessageDisplay : public Pane, public CommandListener {
public:
    static constexpr int32_t kClassId = 22002;

    MessageDisplay() = default;
    MessageDisplay(int32_t id, const Rect& frame) : Pane(id, frame, true, true) {}

    int32_t GetClassType() const override { return kClassId; }
    // Listens to the application's message bar.
    void FinishCreateSelf() override;
    void OnCommand(int32_t message, void* data) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

    // The bar's newest message, read when needed: the bar owns it and may delete it at any time.
    Message* GetShown() const;

protected:
    void Draw() override;
};
