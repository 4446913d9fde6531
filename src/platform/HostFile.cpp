// POSIX files behind the game's file layer.
#include "platform/HostFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/Windows1252.h"

namespace platform {

namespace {

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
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

}  // namespace

std::string ResolvePath(const std::string& gameName) {
    std::string path = gameName;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty()) return path;
    if (!IsAscii(path)) {
        // The converted name first: raw bytes that exist may be the UTF-8 name of another
        // game name. A path as the host gave it (or an older build's file) is found after.
        const std::string converted = Windows1252ToUtf8(path);
        if (PathExists(converted) || !PathExists(path)) path = converted;
    }
    if (PathExists(path)) return path;

    std::string resolved;
    size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(pos, slash - pos);
        if (!part.empty()) {
            std::string dir = resolved;
            std::string candidate = dir + part;
            if (!PathExists(candidate)) part = MatchCaseBlind(dir, part);
            resolved = dir + part;
            if (slash < path.size()) resolved += '/';
        }
        pos = slash + 1;
    }
    return resolved;
}

HostFile::~HostFile() { Close(); }

bool HostFile::Open(const std::string& gameName, bool readOnly, bool openAlways) {
    Close();
    int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    if (openAlways) flags |= O_CREAT;
    std::string path = ResolvePath(gameName);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return false;
    // A writer shares the file with nobody; readers share it with each other, so two games on
    // one machine (or tests running side by side) can read the same data files.
    if (::flock(fd, (readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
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
    if (fd_ < 0 || count < 0) return -1;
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

bool HostFile::Delete(const std::string& gameName) {
    return ::unlink(ResolvePath(gameName).c_str()) == 0;
}

bool HostFile::Rename(const std::string& fromName, const std::string& toName) {
    return std::rename(ResolvePath(fromName).c_str(), ResolvePath(toName).c_str()) == 0;
}

bool HostFile::Exists(const std::string& gameName) { return PathExists(ResolvePath(gameName)); }

std::vector<std::string> ListFolder(const std::string& gameFolder) {
    std::vector<std::string> names;
    const std::string folder = ResolvePath(gameFolder);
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
