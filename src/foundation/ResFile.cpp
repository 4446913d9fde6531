// Reads and checks a resource file's directory, loads its objects on first use and writes new files for the builders.
#include "foundation/ResFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <utility>

#include "foundation/BufInStream.h"
#include "foundation/BufOutStream.h"
#include "foundation/ByteOrderReader.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FileException.h"
#include "foundation/FileStream.h"
#include "foundation/FormatException.h"
#include "foundation/RecordInStream.h"
#include "foundation/Report.h"
#include "foundation/Resource.h"
#include "foundation/ResourceNotFoundException.h"
#include "platform/HostFile.h"
#include "platform/SystemServices.h"

namespace {

constexpr const char* kCouldNotOpen = "Couldn't open this file";
// The open-files limit named as such: the file is there, the process may open no more.
constexpr const char* kTooManyOpen = "Couldn't open this file: too many files are open";
constexpr const char* kBadDirectory = "Resource directory out of range";
constexpr const char* kUnsortedDirectory = "Resource directory out of order";
constexpr const char* kUnknownClass = "Resource of an unknown class";
constexpr const char* kNotAResource = "Resource record of a class that is no resource";
constexpr const char* kSizeMismatch = "Resource record size differs from its written size";
constexpr const char* kTooLarge = "Resource file too large";
constexpr const char* kEmpty = "Resource file empty";

constexpr int kChosenBufferLimit = 131072;
constexpr int kWriteBufferSize = 16466;
// Bytes before the first group record: the byte-order mark and the group count.
constexpr int64_t kHeaderSize = 6;

// The data files, newest open file first (program-wide, not part of a game).
ResFile* gOpenFiles = nullptr;
uint64_t gGeneration = 0;

Resource* Miss(bool throwIfMissing) {
    if (throwIfMissing) throw ResourceNotFoundException();
    return nullptr;
}

std::string HostName(const StringC& path) { return path.GetText() ? path.GetText() : ""; }

}  // namespace

ResFile::ResFile() {
    next_ = gOpenFiles;
    gOpenFiles = this;
}

ResFile::ResFile(const StringC& path, int bufferSize) {
    // A file opened at start that is missing, empty or whose directory is out of order is
    // refused with its name.
    try {
        Open(path, bufferSize);
        if (fileSize_ == 0) throw FormatException(kEmpty);
    } catch (const FormatException& error) {
        throw FormatException(KeepMessage(HostName(path) + ": " + error.GetText()));
    } catch (const FileException& error) {
        throw FileException(KeepMessage(HostName(path) + ": " + error.GetMessage()));
    }
    next_ = gOpenFiles;
    gOpenFiles = this;
}

ResFile::~ResFile() {
    NextGeneration();
    ReleaseAll();
    CloseStreams();
    for (ResFile** link = &gOpenFiles; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

ResFile* ResFile::GetFirstOpenFile() { return gOpenFiles; }

uint64_t ResFile::GetGeneration() { return gGeneration; }

void ResFile::NextGeneration() { ++gGeneration; }

void ResFile::CloseStreams() {
    reader_.reset();
    record_.reset();
    buffer_.reset();
    file_.reset();
    fileSize_ = 0;
}

void ResFile::Open(const StringC& path, int bufferSize) {
    ReleaseAll();
    CloseStreams();
    path_ = path;
    ORV_ASSERT(bufferSize >= 0);
    OpenFile(bufferSize > 0 ? bufferSize : 0);
}

void ResFile::Reopen() {
    ReleaseAll();
    CloseStreams();
    // A rewritten file takes a buffer by its own size, whatever its holder asked for at first.
    OpenFile(-1);
}

void ResFile::OpenFile(int bufferSize) {
    // Data files are only ever read: the game runs from a read-only install.
    auto file = std::make_unique<FileStream>(HostName(path_));
    if (!file->Open(true, false)) {
        const int error = platform::LastSystemError();
        throw FileException(error == EMFILE || error == ENFILE ? kTooManyOpen : kCouldNotOpen);
    }
    const int32_t size = file->GetSize();
    file_ = std::move(file);
    fileSize_ = size;
    if (size == 0) return;

    try {
        if (bufferSize == 0) bufferSize = std::min<int32_t>(size, kChosenBufferLimit);
        if (bufferSize < 0) bufferSize = size <= 65535 ? size : size <= 524287 ? 65536 : kChosenBufferLimit;
        buffer_ = std::make_unique<BufInStream>(file_.get(), bufferSize);
        record_ = std::make_unique<RecordInStream>(buffer_.get(), size);
        reader_ = std::make_unique<ByteOrderReader>(record_.get());
        ReadDirectory(*reader_->GetStream());
    } catch (...) {
        CloseStreams();
        throw;
    }
}

void ResFile::ReadDirectory(Stream& stream) {
    const int64_t size = fileSize_;
    int groupCount = 0;
    stream.ReadInt(groupCount);
    // Every group record takes at least 8 bytes, so a count the file cannot hold is refused
    // before anything is allocated for it.
    if (groupCount < 0 || groupCount > kMaxEntries || kHeaderSize + 8 * int64_t{groupCount} > size)
        throw FormatException(kBadDirectory);

    std::vector<ResTypeGroup> groups;
    groups.reserve(static_cast<size_t>(groupCount));
    int64_t directoryEnd = kHeaderSize;
    for (int g = 0; g < groupCount; ++g) {
        int tag = 0;
        int entryCount = 0;
        stream.ReadInt(tag);
        stream.ReadInt(entryCount);
        // Lookups search by halving, so the file is sound only in strict tag order.
        if (!groups.empty() && tag <= groups.back().GetTag()) throw FormatException(kUnsortedDirectory);
        directoryEnd += 8 + 8 * int64_t{entryCount};
        if (entryCount < 0 || entryCount > kMaxEntries || directoryEnd > size)
            throw FormatException(kBadDirectory);

        ResTypeGroup& group = groups.emplace_back(tag);
        std::vector<ResEntry>& entries = group.Entries();
        entries.resize(static_cast<size_t>(entryCount));
        for (ResEntry& entry : entries) {
            stream.ReadInt(entry.id);
            stream.ReadInt(entry.offset);
        }
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i].id < entries[i - 1].id) throw FormatException(kUnsortedDirectory);
    }

    // Every record lies after the directory, with room for at least its class id; it ends where
    // the next record begins, so a corrupt record cannot be read into its neighbour.
    std::vector<int32_t> starts;
    for (const ResTypeGroup& group : groups)
        for (const ResEntry& entry : group.Entries()) {
            if (entry.offset < directoryEnd || int64_t{entry.offset} + 4 > size)
                throw FormatException(kBadDirectory);
            starts.push_back(entry.offset);
        }
    std::sort(starts.begin(), starts.end());
    for (ResTypeGroup& group : groups)
        for (ResEntry& entry : group.Entries()) {
            auto next = std::upper_bound(starts.begin(), starts.end(), entry.offset);
            entry.end = next == starts.end() ? static_cast<int32_t>(size) : *next;
            if (int64_t{entry.end} - entry.offset < 4) throw FormatException(kBadDirectory);
        }
    groups_ = std::move(groups);
}

const ResTypeGroup* ResFile::FindGroup(int32_t tag) const {
    auto found = std::lower_bound(groups_.begin(), groups_.end(), tag,
                                  [](const ResTypeGroup& group, int32_t key) { return group.GetTag() < key; });
    if (found == groups_.end() || found->GetTag() != tag) return nullptr;
    return &*found;
}

ResTypeGroup* ResFile::FindGroup(int32_t tag) {
    return const_cast<ResTypeGroup*>(static_cast<const ResFile*>(this)->FindGroup(tag));
}

Resource* ResFile::GetResource(int32_t tag, int32_t id, bool throwIfMissing, int count) {
    ResTypeGroup* group = FindGroup(tag);
    if (!group) return Miss(throwIfMissing);
    const int index = group->Find(id);
    if (index < 0) return Miss(throwIfMissing);
    Resource* found = LoadRun(*group, index, count);
    group->SetLastHit(LastOfRun(index, count, static_cast<int>(group->Entries().size())));
    return found ? found : Miss(throwIfMissing);
}

Resource* ResFile::GetResourceByIndex(int32_t tag, int index, bool throwIfMissing, int count) {
    ResTypeGroup* group = FindGroup(tag);
    if (!group || index < 0 || index >= static_cast<int>(group->Entries().size()))
        return Miss(throwIfMissing);
    Resource* found = LoadRun(*group, index, count);
    return found ? found : Miss(throwIfMissing);
}

uint16_t ResFile::CountResources(int32_t tag) const {
    const ResTypeGroup* group = FindGroup(tag);
    return group ? static_cast<uint16_t>(group->Entries().size()) : 0;
}

int ResFile::LastOfRun(int index, int count, int size) {
    // In 64 bits: a caller's count can be anything up to the largest int.
    const int64_t end = static_cast<int64_t>(index) + std::max(count, 1);
    return static_cast<int>(std::min<int64_t>(end, size)) - 1;
}

Resource* ResFile::LoadRun(ResTypeGroup& group, int index, int count) {
    std::vector<ResEntry>& entries = group.Entries();
    const int last = LastOfRun(index, count, static_cast<int>(entries.size()));
    for (int i = index; i <= last; ++i)
        if (!entries[i].object) Load(entries[i]);
    return entries[index].object;
}

void ResFile::Load(ResEntry& entry) {
    // An entry added in memory and forgotten before the file was written has no record to read.
    if (!reader_ || entry.offset < 0) {
        ORV_ASSERT(false);
        return;
    }
    Stream& stream = *reader_->GetStream();
    record_->SetLimit(entry.end);
    stream.Seek(entry.offset);
    int classId = 0;
    stream.ReadInt(classId);
    std::unique_ptr<Persistent> object = CreateObject(classId);
    if (!object) throw FormatException(kUnknownClass);
    auto* resource = dynamic_cast<Resource*>(object.get());
    if (!resource) throw FormatException(kNotAResource);
    object->Read(stream);
    object.release();
    resource->AddRef();
    entry.object = resource;
}

void ResFile::Forget(Resource* resource) {
    if (!resource) return;
    NextGeneration();
    for (ResTypeGroup& group : groups_)
        for (ResEntry& entry : group.Entries())
            if (entry.object == resource) {
                entry.object = nullptr;
                resource->Release();
                return;
            }
}

void ResFile::ReleaseAll() {
    // The directory goes first, so an object whose destruction reaches back into this file finds
    // it empty.
    NextGeneration();
    std::vector<ResTypeGroup> groups = std::move(groups_);
    groups_.clear();
    for (ResTypeGroup& group : groups)
        for (ResEntry& entry : group.Entries())
            if (Resource* object = std::exchange(entry.object, nullptr)) object->Release();
}

bool ResFile::ReleaseUnusedIn(ResTypeGroup& group) {
    bool destroyed = false;
    for (ResEntry& entry : group.Entries()) {
        // An object someone else holds stays with the file: freeing it is not ours to do, and
        // dropping it would make the next lookup load a second copy.
        if (entry.object && entry.object->GetUseCount() == 1) {
            std::exchange(entry.object, nullptr)->Release();
            destroyed = true;
            NextGeneration();
        }
    }
    return destroyed;
}

bool ResFile::ReleaseUnused() {
    bool destroyed = false;
    for (ResTypeGroup& group : groups_) destroyed = ReleaseUnusedIn(group) || destroyed;
    return destroyed;
}

bool ResFile::ReleasePictures() {
    ResTypeGroup* pictures = FindGroup(kTagPicture);
    return pictures && ReleaseUnusedIn(*pictures);
}

int ResFile::LoadAll() {
    for (ResTypeGroup& group : groups_)
        if (!group.Entries().empty()) LoadRun(group, 0, static_cast<int>(group.Entries().size()));
    return static_cast<int>(groups_.size());
}

void ResFile::AddResource(Resource* object, int32_t tag, int32_t id) {
    ORV_ASSERT(object);
    if (!object) return;
    NextGeneration();
    auto place = std::lower_bound(groups_.begin(), groups_.end(), tag,
                                  [](const ResTypeGroup& group, int32_t key) { return group.GetTag() < key; });
    if (place == groups_.end() || place->GetTag() != tag) {
        ORV_ASSERT(groups_.size() < static_cast<size_t>(kMaxEntries));
        if (groups_.size() >= static_cast<size_t>(kMaxEntries)) return;
        place = groups_.insert(place, ResTypeGroup(tag));
    }
    std::vector<ResEntry>& entries = place->Entries();
    ORV_ASSERT(entries.size() < static_cast<size_t>(kMaxEntries));
    if (entries.size() >= static_cast<size_t>(kMaxEntries)) return;
    ResEntry entry;
    entry.id = id;
    entry.object = object;
    entries.insert(entries.begin() + place->InsertionPoint(id), entry);
    object->AddRef();
    place->SetLastHit(-1);
}

void ResFile::AddResource(std::unique_ptr<Resource> object, int32_t tag, int32_t id) {
    AddResource(object.get(), tag, id);
    if (object && object->GetUseCount() > 0) object.release();
}

void ResFile::Write() {
    ORV_ASSERT(path_.GetLength() > 0);
    if (path_.GetLength() == 0) throw FileException(kCouldNotOpen);
    // Entries read from the old file but never asked for are copied over rather than lost.
    LoadAll();

    StringC temporary(path_);
    temporary.AppendCString(".new");
    try {
        WriteTo(temporary);
    } catch (...) {
        platform::HostFile::Delete(HostName(temporary));
        throw;
    }
    if (!platform::HostFile::Rename(HostName(temporary), HostName(path_))) {
        platform::HostFile::Delete(HostName(temporary));
        throw FileException("Couldn't replace this file");
    }
    Reopen();
}

void ResFile::WriteTo(const StringC& path) {
    // The layout is worked out first: the directory holds the offsets of the records after it.
    int64_t offset = kHeaderSize;
    for (const ResTypeGroup& group : groups_) offset += 8 + 8 * int64_t(group.Entries().size());
    std::vector<int32_t> sizes;
    std::vector<int32_t> offsets;
    for (const ResTypeGroup& group : groups_)
        for (const ResEntry& entry : group.Entries()) {
            offsets.push_back(static_cast<int32_t>(offset));
            sizes.push_back(entry.object->GetStreamSize());
            offset += 4 + int64_t{sizes.back()};
            if (offset > std::numeric_limits<int32_t>::max()) throw FileException(kTooLarge);
        }

    platform::HostFile::Delete(HostName(path));
    FileStream file(HostName(path));
    if (!file.Open(false, true)) throw FileException(kCouldNotOpen);
    BufOutStream out(&file, kWriteBufferSize);
    out.Seek(0);
    out.WriteShort(GetByteOrderMark());
    out.WriteInt(static_cast<int>(groups_.size()));
    size_t next = 0;
    for (const ResTypeGroup& group : groups_) {
        out.WriteInt(group.GetTag());
        out.WriteInt(static_cast<int>(group.Entries().size()));
        for (const ResEntry& entry : group.Entries()) {
            out.WriteInt(entry.id);
            out.WriteInt(offsets[next++]);
        }
    }
    next = 0;
    for (const ResTypeGroup& group : groups_)
        for (const ResEntry& entry : group.Entries()) {
            out.WriteInt(entry.object->GetClassType());
            entry.object->Write(out);
            // A record longer or shorter than its size would shift every offset after it.
            const int32_t end = next + 1 < offsets.size() ? offsets[next + 1] : static_cast<int32_t>(offset);
            if (out.Tell() != end) throw FileException(kSizeMismatch);
            ++next;
        }
    out.Flush();
}

bool ReleaseGraphicData() {
    bool destroyed = false;
    for (ResFile* file = ResFile::GetFirstOpenFile(); file; file = file->GetNextOpenFile())
        destroyed = file->ReleasePictures() || destroyed;
    platform::DebugOutput("Released Graphic Data...\n");
    return destroyed;
}
