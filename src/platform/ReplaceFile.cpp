// Whole files replaced in one step and flushed, on POSIX.
#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/SystemServices.h"


namespace platform {

namespace {

// A step a test makes fail fails as the system's call would: errno says why.
bool Faulted(WriteStep step) {
    const int error = Services().WriteStepFault(step);
    if (error == 0) return false;
    errno = error;
    return true;
}

// The folder part of a host path ("." for none), without its closing separator, so a link
// standing for the folder is looked at, not what it names.
std::string FolderOf(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : target.substr(0, slash);
}

// What became of the folder a write goes into, when it is no folder now.
WriteFault FolderFault(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return errno == ENOTDIR ? WriteFault::FolderIsFile : WriteFault::FolderGone;
    if (S_ISDIR(info.st_mode)) return WriteFault::None;
    if (S_ISLNK(info.st_mode)) {
        if (::stat(folder.c_str(), &info) != 0) return WriteFault::FolderIsLinkToNothing;
        if (S_ISDIR(info.st_mode)) return WriteFault::None;
    }
    return WriteFault::FolderIsFile;
}

// The folder a write goes into, as it was when the write began: a folder removed (or put aside
// and made again) under the write is gone, though a folder may stand at its name. Known by its
// identity, not held open: a save needs no descriptor but its file's.
class WriteFolder {
public:
    explicit WriteFolder(std::string path) : path_(std::move(path)) { known_ = ::stat(path_.c_str(), &held_) == 0; }

    const std::string& Path() const { return path_; }
    bool IsStillThere() const {
        struct stat there {};
        return !known_ || (::stat(path_.c_str(), &there) == 0 && there.st_dev == held_.st_dev && there.st_ino == held_.st_ino);
    }

private:
    std::string path_;
    bool known_ = false;
    struct stat held_ {};
};

// Whether the open file is the one at the path now.
bool IsAt(int fd, const std::string& path) {
    struct stat open {};
    struct stat there {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &there) == 0 && open.st_dev == there.st_dev &&
           open.st_ino == there.st_ino;
}

// Removes the file a write made and still has open, wherever its folder went since: the system
// knows the open file's path now. A name that holds another file is never removed.
void RemoveWritten(int fd, const std::string& path) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::string now(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link, now.data(), now.size());
    if (length > 0 && static_cast<size_t>(length) < now.size()) {
        now.resize(static_cast<size_t>(length));
        if (IsAt(fd, now)) {
            ::unlink(now.c_str());
            return;
        }
    }
    if (IsAt(fd, path)) ::unlink(path.c_str());
}

// A failed call's error number as the kind of refusal the player is told.
WriteOutcome Refusal(int error, const WriteFolder& folder) {
    WriteOutcome refused = FaultOf(error, folder.Path());
    // A name missing in a folder that stands is the folder's doing when it is another folder now.
    if (refused.fault == WriteFault::Other && (error == ENOENT || error == ENOTDIR) && !folder.IsStillThere()) {
        refused.fault = WriteFault::FolderGone;
    }
    return refused;
}

// Why the file a write made is no longer at its name: the folder changed, the file was taken
// out of the folder (the folder being emptied), or another write put its own file there.
WriteOutcome WhyNotThere(const std::string& path, const WriteFolder& folder) {
    WriteOutcome refused;
    if (refused.fault = FolderFault(folder.Path()); refused.fault != WriteFault::None) return refused;
    if (!folder.IsStillThere()) {
        refused.fault = WriteFault::FolderGone;
    } else if (EntryAt(path) == EntryKind::Nothing) {
        refused.fault = WriteFault::TemporaryRemoved;
    } else {
        refused.fault = WriteFault::AnotherWriter;
    }
    return refused;
}

WriteOutcome Refused(WriteFault fault) {
    WriteOutcome refused;
    refused.fault = fault;
    return refused;
}

// Clears what stands under the temporary name: a link (never followed) or the plain file of a
// write that was killed. A folder or a file of another kind stays (TemporaryInTheWay), and so
// does a file another write in progress holds (AnotherWriter).
WriteOutcome ClearLeftover(const std::string& path, const WriteFolder& folder) {
    const int old = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (old < 0) {
        // Gone since: the name is free again.
        if (errno == ENOENT) return {};
        if (errno != ELOOP) return Refusal(errno, folder);
        return ::unlink(path.c_str()) == 0 || errno == ENOENT ? WriteOutcome{} : Refusal(errno, folder);
    }
    WriteOutcome cleared;
    struct stat info {};
    if (::fstat(old, &info) != 0 || !S_ISREG(info.st_mode)) {
        cleared = Refused(WriteFault::TemporaryInTheWay);
    } else if (::flock(old, LOCK_EX | LOCK_NB) != 0) {
        cleared = Refusal(errno, folder);
    } else if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        cleared = Refusal(errno, folder);
    }
    ::close(old);
    return cleared;
}

// A new file that no other process has open, locked until it is closed; -1 and why not.
int CreateTemporary(const std::string& path, const WriteFolder& folder, WriteOutcome& refused) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = Faulted(WriteStep::Create)
                           ? -1
                           : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (const int error = Services().WriteStepFault(WriteStep::Claim); error != 0) {
                refused = Refusal(error, folder);
            } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                // Another write took the new file for a leftover of its own and holds it.
                refused = Refused(WriteFault::AnotherWriter);
            } else if (IsAt(fd, path)) {
                return fd;
            } else {
                refused = WhyNotThere(path, folder);
            }
            RemoveWritten(fd, path);
            ::close(fd);
            return -1;
        }
        if (errno != EEXIST) {
            refused = Refusal(errno, folder);
            return -1;
        }
        refused = ClearLeftover(path, folder);
        if (!refused.Done()) return -1;
    }
    // Cleared and at once made again: another write is at work there.
    refused = Refused(WriteFault::AnotherWriter);
    return -1;
}

bool WriteAll(int fd, const void* bytes, size_t size) {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        if (Faulted(WriteStep::Write)) return false;
        const ssize_t put = ::write(fd, next, size);
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = ENOSPC;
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
        return "a pipe";
    case EntryKind::Socket:
        return "a socket";
    case EntryKind::CharacterDevice:
    case EntryKind::BlockDevice:
        return "a device";
    case EntryKind::Link:
        return "a link";
    case EntryKind::Unseen:
        return "something unreadable";
    case EntryKind::Other:
        break;
    }
    return "a special file";
}

bool RenameOverFile(const std::string& written, const std::string& target) {
    if (NotAFileThere(target) != nullptr) return false;
    return std::rename(written.c_str(), target.c_str()) == 0;
}

WriteOutcome FaultAt(const std::string& target) {
    const EntryKind entry = EntryAt(target);
    if (entry == EntryKind::Nothing || entry == EntryKind::Unseen) {
        // A name that is not there, or cannot be looked at, may be so because its folder went.
        if (const WriteFault folder = FolderFault(FolderOf(target)); folder != WriteFault::None) return Refused(folder);
    }
    if (NotAFileWords(entry) == nullptr) return {};
    WriteOutcome refused = Refused(WriteFault::InTheWay);
    refused.thing = entry;
    return refused;
}

WriteOutcome FaultOf(int error, const std::string& folder) {
    WriteOutcome refused;
    switch (error) {
    case EACCES:
    case EPERM:
        refused.fault = WriteFault::NoPermission;
        break;
    case EROFS:
        refused.fault = WriteFault::ReadOnlyDisk;
        break;
    case ENOSPC:
    case EDQUOT:
        refused.fault = WriteFault::DiskFull;
        break;
    case EFBIG:
        refused.fault = WriteFault::TooLarge;
        break;
    case EWOULDBLOCK:
        refused.fault = WriteFault::AnotherWriter;
        break;
    case EIO:
        refused.fault = WriteFault::DiskFailed;
        break;
    case EMFILE:
    case ENFILE:
        refused.fault = WriteFault::TooManyOpenFiles;
        break;
    case ENOENT:
    case ENOTDIR:
        refused.fault = FolderFault(folder);
        if (refused.fault != WriteFault::None) break;
        [[fallthrough]];
    default:
        refused.fault = WriteFault::Other;
        break;
    }
    refused.error = error;
    return refused;
}

WriteOutcome WriteWholeFile(const std::string& target, const void* bytes, size_t size) {
    const size_t slash = target.find_last_of('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + name + ".new";

    // Refused before anything is written; looked at again at the last moment.
    if (WriteOutcome refused = FaultAt(target); !refused.Done()) return refused;
    const WriteFolder folder(FolderOf(target));
    WriteOutcome outcome;
    const int fd = CreateTemporary(temporary, folder, outcome);
    if (fd < 0) return outcome;
    // Flushed before the rename: otherwise a power cut can leave the new name on an empty file.
    if (!WriteAll(fd, bytes, size) || Faulted(WriteStep::Flush) || !Flush(fd)) {
        outcome = Refusal(errno, folder);
    } else if (WriteOutcome there = FaultAt(target); !there.Done()) {
        outcome = there;
    } else if (Faulted(WriteStep::Rename) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        outcome = error == ENOENT && !IsAt(fd, temporary) ? WhyNotThere(temporary, folder) : Refusal(error, folder);
    }
    if (!outcome.Done()) RemoveWritten(fd, temporary);
    ::close(fd);
    if (!outcome.Done()) return outcome;
    // The rename itself lives in the folder. A folder that cannot be flushed (some file systems
    // refuse) still holds the whole new file, so the write stands.
    const int directory = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        Flush(directory);
        ::close(directory);
    }
    return outcome;
}

bool ReplaceFile(const std::string& target, const void* bytes, size_t size) {
    return WriteWholeFile(target, bytes, size).Done();
}

std::string SystemErrorText(int error) { return std::strerror(error); }

}  // namespace platform
