// An operating-system file opened without sharing, under a game-style file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Maps a game file name ("Data\Demo_StrData", any letter case) onto the real file: backslashes
// become slashes, the game's characters (Windows-1252) become the host's UTF-8, and each
// component that does not exist as written is matched case-blind. A file written under the raw
// bytes by an older build is still found.
std::string ResolvePath(const std::string& gameName);

// The names in a folder (a game file name), in the game's characters: "Café" on the disk is
// "Caf\xE9" here. Names the game's characters cannot spell are left out; a name that is not
// UTF-8 (raw bytes of an older build) comes as it is.
std::vector<std::string> ListFolder(const std::string& gameFolder);

class HostFile {
public:
    HostFile() = default;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    // Opens for reading only or for reading and writing; with openAlways a missing file is
    // created (an existing one is kept). A file open for writing cannot be opened again, and a
    // file open for reading cannot be opened for writing; readers share.
    bool Open(const std::string& gameName, bool readOnly, bool openAlways);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Each returns -1 when the system call fails.
    int64_t Tell() const;
    int64_t Seek(int64_t pos);
    int64_t Size() const;
    int64_t Read(void* buffer, int64_t count);
    int64_t Write(const void* buffer, int64_t count);
    // Cuts or extends (with zeros) the file to size bytes; false when the system call fails.
    bool Truncate(int64_t size);

    static bool Delete(const std::string& gameName);
    // Replaces `to` by `from` in one step (both in the same folder).
    static bool Rename(const std::string& fromName, const std::string& toName);
    static bool Exists(const std::string& gameName);

private:
    int fd_ = -1;
};

}  // namespace platform
