// Whole files written so that a kill or a power cut leaves either the old file or the new one.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// What stands at a host path, by the entry itself: a symbolic link is a link, whatever it names.
// Unseen: the path could not be looked at; Other: a kind this list does not know.
enum class EntryKind { Nothing, File, Folder, Link, Pipe, Socket, CharacterDevice, BlockDevice, Unseen, Other };
EntryKind EntryAt(const std::string& path);

// What stands at a host path that a write would replace when it is no regular file, in the
// player's words ("a pipe", "a folder", "a link", ...), the one wording of each kind wherever it is
// said; null when a regular file or nothing stands there. A symbolic link is not followed: it is
// one of those things, whatever it names.
const char* NotAFileThere(const std::string& path);
// The same words for an entry already looked at.
const char* NotAFileWords(EntryKind kind);

// Renames a written file over the target (both host paths in one folder), unless what stands at
// the target is no regular file (NotAFileThere): a device, a pipe, a socket, a folder or a link is
// never replaced. The target is looked at just before the rename, so what appeared there while
// the file was written is refused too. False when refused or when the rename fails; the written
// file then stays for the caller to take away.
bool RenameOverFile(const std::string& written, const std::string& target);

// Why a whole file's write was refused, by kind: what the player can act on.
enum class WriteFault {
    None,
    InTheWay,           // no regular file stands at the target (WriteOutcome::thing)
    TemporaryInTheWay,  // something that is no leftover of a write stands at the temporary name
    NoPermission,
    ReadOnlyDisk,
    DiskFull,
    TooLarge,       // the file would pass the size the system allows this process
    AnotherWriter,  // another process writes the same file now
    FolderGone,
    FolderIsLinkToNothing,
    FolderIsFile,
    DiskFailed,
    TooManyOpenFiles,  // the process or the system has as many files open as it allows
    TemporaryRemoved,  // the file being written was taken out of the folder (the folder emptied)
    Other,  // WriteOutcome::error says which
};

struct WriteOutcome {
    WriteFault fault = WriteFault::None;
    EntryKind thing = EntryKind::Nothing;
    int error = 0;
    bool Done() const { return fault == WriteFault::None; }
};

// What keeps a file from being written at the target before anything is tried: what stands
// there, or a folder that is gone or is no folder. None when nothing is in the way.
WriteOutcome FaultAt(const std::string& target);

// The kind of refusal a failed call's error number is, for a file to be made in the folder (a host
// path): what a save and a check before play tell alike.
WriteOutcome FaultOf(int error, const std::string& folder);

// The system's own words for a refusal's error number, for a cause no caller words itself.
std::string SystemErrorText(int error);

// ReplaceFile, saying why it was refused.
WriteOutcome WriteWholeFile(const std::string& target, const void* bytes, size_t size);

// Writes the bytes into a new file beside the target (a host path), "." + its name + ".new",
// created by this call alone (a link standing there is not followed, and a leftover of a killed
// write is replaced unless a write in progress holds it), flushes it to the disk, renames it over
// the target (RenameOverFile) and flushes the folder, holding one descriptor at a time. False when
// the target is no regular file or the file cannot be made, written, flushed or renamed: the
// target is then as it was and the temporary file gone, from wherever its folder was moved. A
// temporary file another process holds is another write of the same file in progress, and is
// left to it.
bool ReplaceFile(const std::string& target, const void* bytes, size_t size);

}  // namespace platform
