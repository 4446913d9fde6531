// Technology objects read from records written byte by byte, for tests that need techs.
#pragma once

#include <memory>
#include <vector>

#include "rules/Tech.h"
#include "foundation/MemoryStream.h"
#include "support/RecordBytes.h"

namespace techtest {

// Reads a kind from bytes as the technology file gives them.
template <class T>
std::unique_ptr<T> ReadTech(const RecordBytes& bytes) {
    auto tech = std::make_unique<T>();
    MemoryStream stream(bytes.Bytes());
    tech->Read(stream);
    return tech;
}

template <class T>
std::vector<uint8_t> WrittenBytes(const T& record) {
    MemoryStream stream;
    record.Write(stream);
    return stream.GetBytes();
}

}  // namespace techtest
