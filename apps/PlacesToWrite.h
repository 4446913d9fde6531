// The folders and files a headless program will write, tried before it plays: a game that could
// not keep what it was asked to write would otherwise find out only after its last tick.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/SavedGame.h"
#include "platform/ReplaceFile.h"

// Why no new file can be made in the folder, in the words a refused save gives its cause; empty
// when one can. Tried by making one, never by asking for permission: root has every permission
// and still cannot write into /proc or onto a disk mounted read-only. The file has no name, so a kill at any moment leaves nothing in
// the folder; only a file system without unnamed files is tried with a named one, made and taken
// away again.
inline std::string NewFileFault(const std::filesystem::path& folder) {
    const int unnamed = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        close(unnamed);
        return {};
    }
    const auto refused = [&folder](int error) {
        return "no file can be made in " + folder.string() + ": " +
               SavedGame::CauseWords(platform::FaultOf(error, folder.string()));
    };
    if (errno != EOPNOTSUPP && errno != EISDIR) return refused(errno);
    std::string name = (folder / ".write-check-XXXXXX").string();
    const int file = mkstemp(name.data());
    if (file < 0) return refused(errno);
    close(file);
    unlink(name.c_str());
    return {};
}

// What is wrong with a folder the program will write into, in words; empty when it is there, or
// can be made with the folders above it, and takes a new file. Nothing is made for the check: a
// missing folder is tried in the nearest folder above it that is there (whatever takes a new
// file takes a new folder), its names against the system's bounds, and the program makes it when
// it first writes there.
inline std::string WriteFolderFault(const std::string& given) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(given, error);
    if (error) return given + ": " + error.message();
    std::filesystem::path there = folder;
    std::vector<std::filesystem::path> missing;
    // Climbs by the name's own entry, not by what it leads to: a link to nothing is no folder
    // still to be made, and the folder above it is not where the files would go.
    while (!std::filesystem::exists(std::filesystem::symlink_status(there, error)) && there.has_relative_path()) {
        missing.push_back(there.filename());
        there = there.parent_path();
    }
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(there, error)) &&
        !std::filesystem::exists(there, error)) {
        return there.string() + " is a link to nothing";
    }
    if (!std::filesystem::is_directory(there, error)) return there.string() + " is not a folder";
    if (missing.empty()) return NewFileFault(folder);
    const std::string cannotMake = "cannot make " + folder.string() + ": ";
    const long longestName = pathconf(there.c_str(), _PC_NAME_MAX);
    for (const std::filesystem::path& name : missing) {
        if (longestName > 0 && name.native().size() > static_cast<size_t>(longestName)) {
            return cannotMake + std::strerror(ENAMETOOLONG);
        }
    }
    if (folder.native().size() >= PATH_MAX) return cannotMake + std::strerror(ENAMETOOLONG);
    const std::string fault = NewFileFault(there);
    return fault.empty() ? fault : cannotMake + fault;
}

// Whether two names (relative to the working folder, with or without a closing separator) name
// the same folder, whether or not it exists yet.
inline bool IsSameFolder(const std::filesystem::path& one, const std::filesystem::path& other) {
    const auto plain = [](const std::filesystem::path& given) {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(given, error), error);
        if (!folder.has_filename()) folder = folder.parent_path();
        return error ? std::filesystem::path() : folder;
    };
    const std::filesystem::path first = plain(one);
    return !first.empty() && first == plain(other);
}

// What is wrong with a file the program will write (made, or replaced whole), in words; empty
// when its folder is there and takes a new file and nothing but a regular file stands at the name
// (a device, a pipe, a socket, a folder or a link is never replaced). The folder is not made: a
// mistyped one would only hide the file, unless it is madeFolder, one the same run makes and
// whose check (WriteFolderFault) has passed.
inline std::string WriteFileFault(const std::string& given, const std::string& madeFolder = {}) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(given, error);
    if (error) return given + ": " + error.message();
    if (!file.has_filename()) return given + " names a folder, not a file";
    const std::filesystem::path folder = file.parent_path();
    if (!madeFolder.empty() && !std::filesystem::exists(folder, error) && IsSameFolder(folder, madeFolder)) return {};
    if (!std::filesystem::exists(folder, error)) return "its folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(folder, error)) return folder.string() + " is not a folder";
    if (const char* kind = platform::NotAFileThere(file.string())) return file.string() + " is " + kind;
    return NewFileFault(folder);
}
