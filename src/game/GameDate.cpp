// The calendar of a game.
#include "game/GameDate.h"

#include <cstdio>

#include "foundation/FormatException.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"

void GameDate::Step() {
    // The last day a record can hold is the last of the calendar: a loaded game must save again.
    if (tenths_ >= 99 && year_ >= Stream::kMaxCounter) return;
    if (tenths_ >= 99) {
        ++year_;
        tenths_ = 0;
    } else {
        ++tenths_;
    }
}

void GameDate::Format(StringC& out) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(year_), tenths_ / 10);
    out.AssignCString(text);
}

void GameDate::Write(Stream& stream) const {
    stream.WriteLong(year_);
    stream.WriteUChar(tenths_);
}

void GameDate::Read(Stream& stream) {
    // Every game starts in kFirstYear and only counts on.
    const int32_t year = stream.ReadCounter("date", "year", kFirstYear);
    uint8_t tenths = 0;
    stream.ReadUChar(tenths);
    if (tenths > 99) throw FormatException::OutOfBounds("date", "tenths", tenths, 0, 99);
    year_ = year;
    tenths_ = tenths;
}
