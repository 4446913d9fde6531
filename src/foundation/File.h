// A file on disk under a host path, opened without sharing: the file part of a file stream.
#pragma once

#include <string>

#include "platform/HostFile.h"

class File {
public:
    File() = default;
    explicit File(std::string path) : path_(std::move(path)) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File() { Close(); }

    void SetPath(std::string path) { path_ = std::move(path); }
    const std::string& GetPath() const { return path_; }

    // The path is the host's (platform::ResolvePath makes one of a game name). Opens for reading
    // only, or for reading and writing; with openAlways a missing file is created and an
    // existing one kept whole. Only a regular file opens. A failure shows the path in a message box
    // "Couldn't open this file" and returns false.
    bool Open(bool readOnly, bool openAlways);
    void Close();
    bool IsOpen() const { return host_.IsOpen(); }
    // Deletes the named file from the disk.
    bool Delete();

protected:
    platform::HostFile host_;

private:
    std::string path_;
};
