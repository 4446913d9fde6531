// POSIX files behind the game's file layer, and the game's names of them.
#include "platform/HostFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/OwnOutput.h"
#include "platform/ReplaceFile.h"
#include "platform/Windows1252.h"

namespace platform {

namespace {

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `dir` whose name equals `name` ignoring case, or `name` itself when none does.
std::string MatchCaseBlind(const std::string& dir, const std::string& name) {
    DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!handle) return name;
    std::string found = name;
    while (dirent* entry = ::readdir(handle)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(handle);
    return found;
}

// One component of a game name as it stands on the disk inside `dir` (empty or ending in '/').
std::string HostComponent(const std::string& dir, const std::string& name, bool exact) {
    std::string host = name;
    if (!IsAscii(name)) {
        host = Windows1252ToUtf8(name);
        if (!PathExists(dir + host) && !IsUtf8(name) && PathExists(dir + name)) return name;
    }
    if (exact || PathExists(dir + host)) return host;
    return MatchCaseBlind(dir, host);
}

}  // namespace

std::string ResolvePathIn(const std::string& hostFolder, const std::string& gameName, bool exactLast) {
    std::string resolved = hostFolder;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    size_t pos = 0;
    if (resolved.empty() && !gameName.empty() && (gameName[0] == '/' || gameName[0] == '\\')) {
        resolved = "/";
        pos = 1;
    }
    while (pos <= gameName.size()) {
        size_t end = gameName.find_first_of("/\\", pos);
        if (end == std::string::npos) end = gameName.size();
        const std::string part = gameName.substr(pos, end - pos);
        if (!part.empty()) {
            resolved += HostComponent(resolved, part, exactLast && end == gameName.size());
            if (end < gameName.size()) resolved += '/';
        }
        pos = end + 1;
    }
    return resolved;
}

std::string ResolvePath(const std::string& gameName, bool exactLast) { return ResolvePathIn({}, gameName, exactLast); }

HostFile::~HostFile() { Close(); }

int LastSystemError() { return errno; }

void SetLastSystemError(int error) { errno = error; }

std::string SystemErrorWords(int error) { return WriteErrorWords(error); }

bool HostFile::Open(const std::string& hostPath, bool readOnly, bool openAlways) {
    Close();
    // Non-blocking, so that a pipe or a device standing under the name is refused at once
    // rather than waited on.
    int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    if (openAlways) flags |= O_CREAT;
    int fd = ::open(hostPath.c_str(), flags, 0644);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A writer shares the file with nobody; readers share it with each other, so two games on
    // one machine (or tests running side by side) can read the same data files.
    if (!regular || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        ::flock(fd, (readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void HostFile::Close() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

int64_t HostFile::Tell() const {
    if (fd_ < 0) return -1;
    return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t HostFile::Seek(int64_t pos) {
    if (fd_ < 0 || pos < 0) return -1;
    return ::lseek(fd_, pos, SEEK_SET);
}

int64_t HostFile::Size() const {
    if (fd_ < 0) return -1;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return -1;
    return info.st_size;
}

int64_t HostFile::Read(void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0) return -1;
    int64_t total = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (total < count) {
        ssize_t got = ::read(fd_, bytes + total, static_cast<size_t>(count - total));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        total += got;
    }
    return total;
}

int64_t HostFile::Write(const void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0) {
        // A failed write's caller names the cause by the error number.
        errno = fd_ < 0 ? EBADF : EINVAL;
        return -1;
    }
    int64_t total = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (total < count) {
        ssize_t put = ::write(fd_, bytes + total, static_cast<size_t>(count - total));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return -1;
        total += put;
    }
    return total;
}

bool HostFile::Truncate(int64_t size) {
    if (fd_ < 0 || size < 0) return false;
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool HostFile::Delete(const std::string& hostPath) { return ::unlink(hostPath.c_str()) == 0; }

bool HostFile::Rename(const std::string& fromPath, const std::string& toPath) {
    return RenameOverFile(fromPath, toPath);
}

bool HostFile::Exists(const std::string& hostPath) {
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* handle = ::opendir(folder.empty() ? "." : folder.c_str());
    if (handle == nullptr) return names;
    while (dirent* entry = ::readdir(handle)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (std::optional<std::string> game = Utf8ToWindows1252Exactly(name)) {
            names.push_back(*game);
        } else if (!IsUtf8(name) && !PathExists((folder.empty() ? std::string() : folder + "/") + Windows1252ToUtf8(name))) {
            // The raw bytes an older build wrote, while no file has the converted name, which is
            // then the file of that name.
            names.emplace_back(name);
        }
    }
    ::closedir(handle);
    return names;
}

}  // namespace platform
