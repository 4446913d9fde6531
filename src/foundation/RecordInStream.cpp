// Keeps each object's read inside its own record, so a short or corrupt record cannot read its neighbour.
#include "foundation/RecordInStream.h"

#include "foundation/FormatException.h"

namespace {
constexpr const char* kRecordOverrun = "Record ends too early";
}

int32_t RecordInStream::Read(void* buffer, int32_t count) {
    if (count < 0 || int64_t{Tell()} + count > limit_) throw FormatException(kRecordOverrun);
    if (count == 0) return 0;
    if (FilterStream::Read(buffer, count) != count) throw FormatException(kRecordOverrun);
    return count;
}

int32_t RecordInStream::BytesLeft() {
    const int32_t position = Tell();
    return position < limit_ ? limit_ - position : 0;
}
