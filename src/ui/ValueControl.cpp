// The value controls' shared part.
#include "ui/ValueControl.h"

#include <algorithm>

#include "foundation/FormatException.h"
#include "foundation/Stream.h"

// Keeps a number with its limits, reads and writes them with the message id, and converts between
// pixels and values. Only a stored record is checked against the limits here. Setters run the
// ValueChanged hook and do not broadcast themselves; listeners hear of a value through
// BroadcastValue.
Stream& ValueControl::Read(Stream& stream) {
    Pane::Read(stream);
    stream.ReadInt(messageId_).ReadInt(value_).ReadInt(minimum_).ReadInt(maximum_);
    if (messageId_ < 0 || minimum_ > maximum_ || value_ < minimum_ || value_ > maximum_) throw FormatException();
    return stream;
}

Stream& ValueControl::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(messageId_).WriteInt(value_).WriteInt(minimum_).WriteInt(maximum_);
    return stream;
}

int32_t ValueControl::SetValue(int32_t value) {
    // Stored before the hook runs and read again after it, so a ValueChanged that corrects the
    // value through StoreValue also corrects the result.
    value_ = value;
    ValueChanged();
    return value_;
}

int32_t ValueControl::SetMinimum(int32_t value) {
    minimum_ = value;
    ValueChanged();
    return minimum_;
}

int32_t ValueControl::SetMaximum(int32_t value) {
    maximum_ = value;
    ValueChanged();
    return maximum_;
}

void ValueControl::BroadcastValue() {
    if (messageId_ == 0) return;
    // A copy: a listener may close the screen and this control with it.
    int32_t value = value_;
    BroadcastId(messageId_, &value);
}

void ValueControl::AddListener(CommandListener* listener) {
    // Registered first, or the broadcast would miss the new listener.
    Broadcaster::AddListener(listener);
    BroadcastValue();
}

int32_t ValueControl::PositionToValue(int32_t position, int32_t range, int32_t minimum, int32_t maximum) {
    // Positions and ranges are 16-bit pixel counts.
    const int64_t pixels = static_cast<int16_t>(position);
    const int64_t span = static_cast<int16_t>(range);
    if (span == 0 || maximum < minimum) return minimum;
    // Doubling and adding one rounds halves up: pixel 25 of 100 over 0..10 gives 500 / 100 + 1 =
    // 6, halved to 3.
    const int64_t doubled = (static_cast<int64_t>(maximum) - minimum) * pixels * 2 / span + 1;
    // The halving takes the lower integer, also below zero.
    const int64_t half = doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2);
    return static_cast<int32_t>(std::clamp<int64_t>(minimum + half, minimum, maximum));
}

int32_t ValueControl::ValueToPosition(int32_t value, int32_t range, int32_t minimum, int32_t maximum) {
    if (minimum == maximum) return 0;
    const int64_t span = static_cast<int16_t>(range);
    // The fraction is dropped: value 1 in 0..3 over 100 pixels gives 33.
    return static_cast<int32_t>((static_cast<int64_t>(value) - minimum) * span / (static_cast<int64_t>(maximum) - minimum));
}
