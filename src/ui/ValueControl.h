// The base of the controls that hold a number between a minimum and a maximum: it keeps the value,
// maps pointer positions to values and back, and tells its listeners the value under its
// message id (a new listener hears the current value at once).
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "ui/Pane.h"

class ValueControl : public Pane, public Broadcaster {
public:
    ValueControl() = default;

    // Message id, value, minimum and maximum. The minimum may not lie above the maximum, nor the
    // value outside them.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The pane's enabled state, not the broadcaster's.
    using Pane::IsEnabled;
    int32_t GetValue() const { return value_; }
    int32_t GetMinimum() const { return minimum_; }
    int32_t GetMaximum() const { return maximum_; }
    int32_t GetMessageId() const { return messageId_; }
    // Each setter stores without clamping, runs ValueChanged and returns what it stored.
    int32_t SetValue(int32_t value);
    int32_t SetMinimum(int32_t value);
    int32_t SetMaximum(int32_t value);
    void SetMessageId(int32_t id) { messageId_ = id; }

    // The message id with the value; nothing for message id 0.
    void BroadcastValue();
    void AddListener(CommandListener* listener) override;

    // The nearest value of a pointer position within a range of pixels (halves go up), clamped
    // to minimum..maximum; the minimum for an empty range.
    static int32_t PositionToValue(int32_t position, int32_t range, int32_t minimum, int32_t maximum);
    // The position of a value within a range of pixels; 0 when minimum equals maximum.
    static int32_t ValueToPosition(int32_t value, int32_t range, int32_t minimum, int32_t maximum);

protected:
    virtual void ValueChanged() {}
    // For controls whose records store only some of the fields.
    void StoreValue(int32_t value) { value_ = value; }

private:
    int32_t messageId_ = 0;
    int32_t value_ = 0;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
};
