// FNV-1a over the written bytes.
#include "foundation/HashStream.h"

#include "foundation/Report.h"

int32_t HashStream::Write(const void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    for (int32_t i = 0; i < count; ++i) digest_ = (digest_ ^ bytes[i]) * kPrime;
    count_ += count;
    return count;
}

Stream& HashStream::WriteDouble(double value) {
    if (form_ == Form::kSession) return WriteRawDouble(value);
    return Stream::WriteDouble(value);
}
