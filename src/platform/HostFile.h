// An operating-system file opened without sharing under a host path, and the conversion of the
// game's file names to host paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The one conversion of a game file name ("Data\Demo_StrData", "Saved Games\Caf\xE9") to the
// host's path; every other path in the program is a host path, used as it is. Backslashes become
// slashes and the game's characters (Windows-1252) the host's UTF-8; a component that does not
// exist as written is matched case-blind, except a last component kept exact (a name the player
// gave: "quicksave" is not "QuickSave"). A file an older build wrote under the raw bytes is found
// only while no file has the converted name, and only when those bytes are no UTF-8 name (which
// is the file of another game name: "\xC3\xA9" is not the file of "\xE9"). Under a host folder,
// that folder is taken as it is and only the game name below it is converted.
std::string ResolvePath(const std::string& gameName, bool exactLast = false);
std::string ResolvePathIn(const std::string& hostFolder, const std::string& gameName, bool exactLast = false);

// The names in a host folder, in the game's characters: "Café" on the disk is "Caf\xE9" here.
// Names the game's characters cannot spell are left out; a name that is not UTF-8 (raw bytes of
// an older build) comes as it is, unless a file has its converted name.
std::vector<std::string> ListFolder(const std::string& hostFolder);

// The system's error number of the call that failed last, and its words, for a caller that names
// a file's cause (a full disk, the size limit, too many open files); the floors that decide the
// game reach the C library's error only through these.
int LastSystemError();
void SetLastSystemError(int error);
std::string SystemErrorWords(int error);

// Files under host paths: ResolvePath turns a game name into one first.
class HostFile {
public:
    HostFile() = default;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    // Opens for reading only or for reading and writing; with openAlways a missing file is
    // created (an existing one is kept). A file open for writing cannot be opened again, and a
    // file open for reading cannot be opened for writing; readers share. Only a regular file
    // opens: a folder, a pipe or a device is refused without waiting for a writer.
    bool Open(const std::string& hostPath, bool readOnly, bool openAlways);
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

    static bool Delete(const std::string& hostPath);
    // Replaces `to` by `from` in one step (both in the same folder); a `to` that is there and is
    // no regular file is refused, never replaced (RenameOverFile).
    static bool Rename(const std::string& fromPath, const std::string& toPath);
    static bool Exists(const std::string& hostPath);

private:
    int fd_ = -1;
};

}  // namespace platform
