// Choosing the reading stream by the byte-order mark.
#include "foundation/ByteOrderReader.h"

ByteOrderReader::ByteOrderReader(Stream* inner) : active_(inner) {
    inner->ReadShort(mark_);
    if (mark_ == kSwappedMark) {
        swap_ = std::make_unique<ByteSwapStream>(inner);
        active_ = swap_.get();
    }
}
