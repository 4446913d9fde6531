// Whole files replaced in one step and flushed, on POSIX.
#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>


namespace platform {

namespace {

// Clears what stands under the temporary name: a link (never followed) or the plain file of a
// write that was killed. A folder, a file of another kind, or a file a write in progress still
// holds stays, and the write fails.
bool ClearLeftover(const std::string& path) {
    const int old = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (old < 0) return errno == ELOOP && ::unlink(path.c_str()) == 0;
    struct stat info {};
    const bool idle = ::fstat(old, &info) == 0 && S_ISREG(info.st_mode) && ::flock(old, LOCK_EX | LOCK_NB) == 0;
    const bool cleared = idle && ::unlink(path.c_str()) == 0;
    ::close(old);
    return cleared;
}

// A new file that no other process has open, locked until it is closed.
int CreateTemporary(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
            ::close(fd);
            return -1;
        }
        if (errno != EEXIST || !ClearLeftover(path)) return -1;
    }
    return -1;
}

bool WriteAll(int fd, const void* bytes, size_t size) {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t put = ::write(fd, next, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        next += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool Flush(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

EntryKind EntryAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? EntryKind::Nothing : EntryKind::Unseen;
    switch (info.st_mode & S_IFMT) {
    case S_IFREG:
        return EntryKind::File;
    case S_IFDIR:
        return EntryKind::Folder;
    case S_IFIFO:
        return EntryKind::Pipe;
    case S_IFSOCK:
        return EntryKind::Socket;
    case S_IFCHR:
        return EntryKind::CharacterDevice;
    case S_IFBLK:
        return EntryKind::BlockDevice;
    case S_IFLNK:
        return EntryKind::Link;
    default:
        return EntryKind::Other;
    }
}

const char* NotAFileThere(const std::string& path) { return NotAFileWords(EntryAt(path)); }

const char* NotAFileWords(EntryKind kind) {
    switch (kind) {
    case EntryKind::Nothing:
    case EntryKind::File:
        return nullptr;
    case EntryKind::Folder:
        return "a folder";
    case EntryKind::Pipe:
        return "a named pipe";
    case EntryKind::Socket:
        return "a socket";
    case EntryKind::CharacterDevice:
        return "a character device";
    case EntryKind::BlockDevice:
        return "a block device";
    case EntryKind::Link:
        return "a symbolic link";
    case EntryKind::Unseen:
        return "a path that cannot be looked at";
    case EntryKind::Other:
        break;
    }
    return "no regular file";
}

bool RenameOverFile(const std::string& written, const std::string& target) {
    if (NotAFileThere(target) != nullptr) return false;
    return std::rename(written.c_str(), target.c_str()) == 0;
}

bool ReplaceFile(const std::string& target, const void* bytes, size_t size) {
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string temporary = (slash == std::string::npos ? std::string() : folder) + "." + name + ".new";

    // Refused before anything is written; RenameOverFile looks again at the last moment.
    if (NotAFileThere(target) != nullptr) return false;
    const int fd = CreateTemporary(temporary);
    if (fd < 0) return false;
    // Flushed before the rename: otherwise a power cut can leave the new name on an empty file.
    const bool replaced = WriteAll(fd, bytes, size) && Flush(fd) && RenameOverFile(temporary, target);
    if (!replaced) ::unlink(temporary.c_str());
    ::close(fd);
    if (!replaced) return false;
    // The rename itself lives in the folder. A folder that cannot be flushed (some file systems
    // refuse) still holds the whole new file, so the save stands.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        Flush(directory);
        ::close(directory);
    }
    return true;
}

}  // namespace platform
