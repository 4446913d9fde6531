// Counting writes.
#include "foundation/ByteCountStream.h"

#include "foundation/Report.h"

// Adds count without looking at the bytes; zero adds nothing.
int32_t ByteCountStream::Write(const void*, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    count_ += count;
    return count;
}
