// An array that is a member of a saved object, written in the array's stream form.
#pragma once

#include "foundation/Array.h"

template <typename T>
class StreamArray : public Array<T> {
public:
    StreamArray() = default;
    StreamArray(const StreamArray&) = default;
    StreamArray(StreamArray&&) noexcept = default;
    StreamArray& operator=(const StreamArray&) = default;
    StreamArray& operator=(StreamArray&&) noexcept = default;
    ~StreamArray() override = default;
};
