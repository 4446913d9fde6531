// One open resource file: a directory of typed, numbered objects, each loaded on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ResTag.h"
#include "foundation/ResTypeGroup.h"
#include "foundation/StringC.h"

class BufInStream;
class ByteOrderReader;
class FileStream;
class RecordInStream;
class Resource;
class Stream;

class ResFile {
public:
    // The largest number of groups in a file and of entries in a group.
    static constexpr int kMaxEntries = 32766;

    // An empty file object without a path or streams; SetPath names the file Write makes.
    ResFile();
    // Opens an existing file (a host path) read-only and reads its directory. A buffer size of 0
    // takes the file's size, at most 128 KB. Throws, naming the file, FileException when it
    // cannot be opened (missing, or no regular file) and FormatException when it is empty or its
    // directory is not sound.
    ResFile(const StringC& path, int bufferSize);
    virtual ~ResFile();
    ResFile(const ResFile&) = delete;
    ResFile& operator=(const ResFile&) = delete;

    const StringC& GetPath() const { return path_; }
    void SetPath(const StringC& path) { path_ = path; }

    // The object of that tag and id, loading it and the next count - 1 entries of its group.
    // A miss throws ResourceNotFoundException with throwIfMissing set and returns null without.
    Resource* GetResource(int32_t tag, int32_t id, bool throwIfMissing = true, int count = 1);
    // The same by 0-based position within the tag's group.
    Resource* GetResourceByIndex(int32_t tag, int index, bool throwIfMissing = true, int count = 1);
    uint16_t CountResources(int32_t tag) const;

    // A missing picture is null: picture users test for it.
    Resource* GetPicture(int32_t id, int count = 1) { return GetResource(kTagPicture, id, false, count); }
    uint16_t CountPictures() const { return CountResources(kTagPicture); }

    // The entry holding exactly this object drops its reference and forgets it.
    void Forget(Resource* resource);
    // Every entry drops its reference, then the whole directory is discarded.
    void ReleaseAll();
    // Drops the objects that only the file holds; true when any was destroyed. Objects that
    // someone else still holds stay loaded, so no second copy of them is ever made.
    bool ReleaseUnused();
    // ReleaseUnused for the pictures alone.
    bool ReleasePictures();
    // Loads every entry; returns the number of groups.
    int LoadAll();

    // Puts an object into the directory; the file on disk changes only with Write.
    void AddResource(Resource* object, int32_t tag, int32_t id);
    // The same for an object that nobody holds yet: the file takes it, and destroys one it
    // cannot take (a full directory).
    void AddResource(std::unique_ptr<Resource> object, int32_t tag, int32_t id);
    // Writes the whole file anew beside the old one and renames it over it, so a failure loses
    // nothing; then reopens it. Afterwards nothing is loaded and the file holds no object.
    void Write();

    // The chain of open files, newest first.
    ResFile* GetNextOpenFile() const { return next_; }
    static ResFile* GetFirstOpenFile();

    // Moves on whenever any file opens, closes, drops or takes an object: until it does, every
    // object a file handed out stays where it is, so callers may keep typed pointers to them.
    static uint64_t GetGeneration();

private:
    void Open(const StringC& path, int bufferSize);
    void Reopen();
    // Opens the file at the path read-only and reads its directory. A buffer size of 0 takes the
    // file's size up to 128 KB; -1 takes the size rule of a rewritten file.
    void OpenFile(int bufferSize);
    void CloseStreams();
    void ReadDirectory(Stream& stream);
    const ResTypeGroup* FindGroup(int32_t tag) const;
    ResTypeGroup* FindGroup(int32_t tag);
    Resource* LoadRun(ResTypeGroup& group, int index, int count);
    // The index of the last entry of a run of count (at least 1) from index, within size entries.
    static int LastOfRun(int index, int count, int size);
    void Load(ResEntry& entry);
    bool ReleaseUnusedIn(ResTypeGroup& group);
    void WriteTo(const StringC& path);
    static void NextGeneration();

    StringC path_;
    int32_t fileSize_ = 0;
    std::vector<ResTypeGroup> groups_;
    std::unique_ptr<FileStream> file_;
    std::unique_ptr<BufInStream> buffer_;
    std::unique_ptr<RecordInStream> record_;
    std::unique_ptr<ByteOrderReader> reader_;
    ResFile* next_ = nullptr;
};

// Releases the pictures that nobody holds in every open file, newest file first; true when any
// was destroyed. The picture memory and the out-of-memory handler retry their allocation then.
bool ReleaseGraphicData();
