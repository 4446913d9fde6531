// A read filter that keeps every read inside one record of a file, so a corrupt record raises
// FormatException instead of reading its neighbour or past the end of the file.
#pragma once

#include <cstdint>

#include "foundation/FilterStream.h"

class RecordInStream : public FilterStream {
public:
    RecordInStream(Stream* inner, int32_t limit) : FilterStream(inner), limit_(limit) {}

    // Reads may reach up to, not beyond, this position.
    void SetLimit(int32_t limit) { limit_ = limit; }
    int32_t GetLimit() const { return limit_; }

    int32_t Read(void* buffer, int32_t count) override;
    // Counts read from the record are checked against what is left of the record.
    int32_t BytesLeft() override;

private:
    int32_t limit_;
};
