// An unbuffered stream over a file on disk; failures of the system calls throw FileException.
#pragma once

#include <string>

#include "foundation/File.h"
#include "foundation/Stream.h"

class FileStream : public Stream, public File {
public:
    // The file is not opened here: the owner calls Open.
    FileStream() = default;
    explicit FileStream(std::string path) : File(std::move(path)) {}

    int32_t Tell() override;
    int32_t Seek(int32_t pos) override;
    int32_t GetSize() override;
    int32_t SetSize(int32_t size) override;
    // Up to count bytes: fewer at the end of the file, 0 there.
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    bool IsEof() override;
};
