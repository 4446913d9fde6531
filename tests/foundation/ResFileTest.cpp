/*
 * Exercises ResFile by building small resource files in a temporary directory and reading them
 * back by tag, id and index. Files come from the writer itself, from bytes laid out by hand, or
 * from a good file with one field patched, so both the format and its error handling are pinned
 * down. The fixture resets the class registry around each test, because loading a record needs its
 * class id registered. BlobResource::live counts objects in existence and is how the tests observe
 * loading, sharing and release. Files must be closed by the end of a test, since open ones are
 * linked in a global chain.
 */
#include "foundation/ResFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/FileException.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/ResFileTestSupport.h"
#include "platform/HostFile.h"
#include "support/TempDir.h"

using namespace restest;

namespace {

// One resource to add to a file under construction. The object is a plain pointer from new that is
// handed on to AddResource, so an Item must be used for one build only.
struct Item {
    int32_t tag;
    int32_t id;
    Resource* object;
};

class ResFileTest : public ::testing::Test {
protected:
    // Resets the registry before registering, so a class added by a single test, such as
    // LyingResource, does not carry over into the next. The live counter and the recent reports
    // are global as well and start from nothing here.
    void SetUp() override {
        ResetClassRegistry();
        RegisterClass<HullResource>(HullResource::kClassId);
        RegisterClass<BlobResource>(BlobResource::kClassId);
        RegisterClass<MarkedResource>(MarkedResource::kClassId);
        RegisterClass<PlainRecord>(PlainRecord::kClassId);
        BlobResource::live = 0;
        ClearRecentReports();
    }
    // Runs after the test body's local files and handles have been destroyed, so a non-null chain
    // or a non-zero count means that something outlived its owner.
    void TearDown() override {
        ResetClassRegistry();
        EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr) << "every test closes its files";
        EXPECT_EQ(BlobResource::live, 0) << "every loaded object is freed with its file";
    }

    // Writes a file the way the resource builder does: add to an empty file object, then Write.
    static void Build(const char* path, const std::vector<Item>& items) {
        // The file object starts without a directory, so the items alone decide the contents.
        // Write releases the objects it stored, which leaves the live count at zero before the
        // test opens the file for reading.
        ResFile file;
        file.SetPath(StringC(path));
        for (const Item& item : items) file.AddResource(item.object, item.tag, item.id);
        file.Write();
    }

    static std::string Blob(Resource* resource) {
        auto* blob = dynamic_cast<BlobResource*>(resource);
        return blob ? blob->Bytes() : "<none>";
    }

    TempDir dir_;
};

const int32_t kTech = kTagTech;
const int32_t kHull = kTagHull;

// Two hulls and one technology; the offsets of its fields are the ones the corruption cases patch.
void BuildSmallFile(const char* path) {
    ResFile file;
    file.SetPath(StringC(path));
    file.AddResource(new BlobResource("abc"), kTech, 1);
    // Hull 2001 is added before 2000 on purpose. The writer sorts by id, so the record of 2000
    // comes first, at offset 46, and 2001 follows at 58.
    file.AddResource(new HullResource(500, 60), kHull, 2001);
    file.AddResource(new HullResource(300, 40), kHull, 2000);
    file.Write();
}

TEST_F(ResFileTest, WriterLaysOutTheDirectoryAheadOfTheRecords) {
    // Id 2 is added first but must be stored second. The mark and the group count take 6 bytes,
    // the group's tag and count 8, and two entries of id and offset 16, so the first record starts
    // at 30. It holds a class id, a length and 6 bytes, 14 in total, which puts the next at 44.
    Build("techs", {{kTech, 2, new BlobResource(std::string(16, 'b'))},
                    {kTech, 1, new BlobResource(std::string(6, 'a'))}});
    FileBytes expected(false);
    expected.Int16(0x4949).Int32(1);
    expected.Int32(static_cast<uint32_t>(kTech)).Int32(2).Int32(1).Int32(30).Int32(2).Int32(44);
    expected.Int32(BlobResource::kClassId).Int32(6).Raw(std::string(6, 'a'));
    expected.Int32(BlobResource::kClassId).Int32(16).Raw(std::string(16, 'b'));
    const std::string bytes = TempDir::ReadFile("techs");
    EXPECT_EQ(bytes, expected.Bytes());
    EXPECT_EQ(bytes.substr(6, 4), "HCET") << "the tag's characters appear reversed";
}

TEST_F(ResFileTest, AnEmptyDirectoryWritesTheMarkAndAZeroCount) {
    Build("empty", {});
    // The explicit length of 6 is needed: without it the string would end at the first zero byte
    // and hold only the mark.
    EXPECT_EQ(TempDir::ReadFile("empty"), std::string("II\0\0\0\0", 6));
    ResFile file(StringC("empty"), 0);
    EXPECT_EQ(file.CountResources(kTech), 0);
    EXPECT_EQ(file.LoadAll(), 0);
}

TEST_F(ResFileTest, EveryResourceComesBackByTagAndIdByIndexAndCounted) {
    struct Case {
        int32_t tag;
        int32_t id;
        const char* bytes;
    };
    // Added out of order on purpose: the writer sorts tags and ids.
    const Case cases[] = {
        {kTech, 7, "seven"}, {kTagPalette, 1000, "palette"}, {kTagPicture, -5, "negative"},
        {kTech, 3, "three"}, {kTagPicture, 12, "twelve"}, {kTech, 5, ""},
        {kTagStringList, 111, "words"}, {kTagPicture, 0, "zero"},
    };
    {
        ResFile file;
        file.SetPath(StringC("Data/Mixed"));
        std::filesystem::create_directory("Data");
        for (const Case& c : cases) file.AddResource(new BlobResource(c.bytes), c.tag, c.id);
        file.Write();
        // Checked while the file object is still in scope, so it is Write that frees the objects
        // and not the destructor.
        EXPECT_EQ(BlobResource::live, 0) << "writing releases what the directory held";
    }
    // The file was written as Data/Mixed; ResolvePath has to turn a name with a backslash and
    // different case into the one on disk.
    ResFile file(StringC(platform::ResolvePath("data\\mixed").c_str()), 0);
    // Id 5 was stored with no bytes and must come back as an empty blob, not as a miss.
    for (const Case& c : cases) EXPECT_EQ(Blob(file.GetResource(c.tag, c.id)), c.bytes) << c.tag << " " << c.id;
    EXPECT_EQ(file.CountResources(kTagPicture), 3);
    EXPECT_EQ(file.CountPictures(), 3);
    EXPECT_EQ(file.CountResources(kTech), 3);
    EXPECT_EQ(file.CountResources(kTagPalette), 1);
    EXPECT_EQ(file.CountResources(kTagStringList), 1);
    EXPECT_EQ(file.CountResources(kTagHull), 0);
    // By index the entries come in id order.
    EXPECT_EQ(Blob(file.GetResourceByIndex(kTech, 0)), "three");
    EXPECT_EQ(Blob(file.GetResourceByIndex(kTech, 1)), "");
    EXPECT_EQ(Blob(file.GetResourceByIndex(kTech, 2)), "seven");
    EXPECT_EQ(Blob(file.GetPicture(-5)), "negative");
    EXPECT_EQ(Blob(file.GetResourceByIndex(kTagPicture, 2)), "twelve");
    // Four is the number of different tags in the file, not of its eight entries; the empty file
    // above gives 0 in the same way.
    EXPECT_EQ(file.LoadAll(), 4);
}

TEST_F(ResFileTest, GroupsAreWrittenInTagOrderWhateverTheOrderOfAdding) {
    Build("order", {{kTech, 1, new BlobResource("t")},
                    {kTagPalette, 1, new BlobResource("c")},
                    {kTagPicture, 1, new BlobResource("p")}});
    const std::string bytes = TempDir::ReadFile("order");
    // Group records: tag at 6, then 6 + 16, then 6 + 32, each holding one entry.
    EXPECT_EQ(bytes.substr(6, 4), "TLPC");
    EXPECT_EQ(bytes.substr(22, 4), "CIPP");
    EXPECT_EQ(bytes.substr(38, 4), "HCET");
}

TEST_F(ResFileTest, ANewEntryGoesInFrontOfAnEqualIdAndBothAreWritten) {
    auto* older = new BlobResource("old five");
    auto* newer = new BlobResource("new five");
    // The handles hold references of their own, so both objects survive the release in Write and
    // are freed when the test body ends.
    ResHandle keepOlder(older);
    ResHandle keepNewer(newer);
    {
        ResFile file;
        file.SetPath(StringC("dups"));
        file.AddResource(new BlobResource("three"), kTech, 3);
        file.AddResource(older, kTech, 5);
        file.AddResource(new BlobResource("nine"), kTech, 9);
        file.AddResource(newer, kTech, 5);
        EXPECT_EQ(file.GetResource(kTech, 5), newer);
        // The group now reads 3, 5 (new), 5 (old), 9. A lookup by id stops at the first 5, so the
        // older one can be reached only by index, here 2.
        EXPECT_EQ(file.GetResourceByIndex(kTech, 2), older);
        file.Write();
    }
    ResFile reread(StringC("dups"), 0);
    EXPECT_EQ(reread.CountResources(kTech), 4);
    EXPECT_EQ(Blob(reread.GetResource(kTech, 5)), "new five");
    EXPECT_EQ(Blob(reread.GetResourceByIndex(kTech, 1)), "new five");
    EXPECT_EQ(Blob(reread.GetResourceByIndex(kTech, 2)), "old five");
}

TEST_F(ResFileTest, DuplicatesNeverHideTheFirstOrTheNextId) {
    Build("dups", {{kTech, 1, new BlobResource("first one")},
                   {kTech, 1, new BlobResource("second one")},
                   {kTech, 2, new BlobResource("two")}});
    ResFile file(StringC("dups"), 0);
    EXPECT_EQ(Blob(file.GetResource(kTech, 1)), "second one") << "the one added last comes first";
    // The entry after the first 1 is the second 1, not 2: the lookup must go on to find 2.
    EXPECT_EQ(Blob(file.GetResource(kTech, 2)), "two");
    // A run that ends on the second 1 must not make it answer for 1.
    file.GetResource(kTech, 1, true, 2);
    EXPECT_EQ(Blob(file.GetResource(kTech, 1)), "second one");
}

TEST_F(ResFileTest, ALookupLoadsOnceAndTheFileHoldsOneReference) {
    BuildSmallFile("small");
    ResFile file(StringC("small"), 0);
    Resource* first = file.GetResource(kTech, 1);
    EXPECT_EQ(BlobResource::live, 1);
    EXPECT_EQ(file.GetResource(kTech, 1), first);
    // The one reference belongs to the file. GetResource returns a plain pointer without adding to
    // the count, so a caller who needs the object for longer must wrap it in a ResHandle.
    EXPECT_EQ(first->GetUseCount(), 1);
    EXPECT_EQ(BlobResource::live, 1);
    auto* hull = dynamic_cast<HullResource*>(file.GetResource(kHull, 2001));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetStructure(), 500);
    EXPECT_EQ(hull->GetCapacity(), 60);
}

// Covers the places where a search can fail: before, between and after the ids, on either side of
// the tags, and in a directory with no groups. The same miss is tried with the flag off and on,
// since the flag may change only how it is reported.
TEST_F(ResFileTest, MissesThrowWithTheFlagAndReturnNullWithout) {
    Build("ids", {{kTech, 1, new BlobResource("1")},
                  {kTech, 2, new BlobResource("2")},
                  {kTech, 3, new BlobResource("3")},
                  {kTech, 5, new BlobResource("5")}});
    Build("empty", {});
    ResFile file(StringC("ids"), 0);
    ResFile empty(StringC("empty"), 0);
    struct Case {
        const char* what;
        ResFile* file;
        int32_t tag;
        int32_t id;
    } cases[] = {
        {"below the first id", &file, kTech, 0},
        {"between ids", &file, kTech, 4},
        {"beyond the last id", &file, kTech, 6},
        {"a tag below every tag", &file, kTagPalette, 1},
        {"a tag above every tag", &file, ResTag("ZZZZ"), 1},
        {"an empty file", &empty, kTech, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.file->GetResource(c.tag, c.id, false), nullptr) << c.what;
        EXPECT_THROW(c.file->GetResource(c.tag, c.id, true), ResourceNotFoundException) << c.what;
    }
    // The group has four entries, so 3 is the last valid index and 4 is the first one past the
    // end.
    for (int index : {-1, 4, 100}) {
        EXPECT_EQ(file.GetResourceByIndex(kTech, index, false), nullptr) << index;
        EXPECT_THROW(file.GetResourceByIndex(kTech, index, true), ResourceNotFoundException) << index;
    }
    EXPECT_THROW(empty.GetResourceByIndex(kTech, 0, true), ResourceNotFoundException);
    // GetPicture takes no flag here and answers a miss with null instead of an exception.
    EXPECT_EQ(empty.GetPicture(1), nullptr);
    EXPECT_EQ(BlobResource::live, 0) << "no miss loads anything";
}

TEST_F(ResFileTest, AscendingLookupsFindTheirIdsAndMissTheGaps) {
    Build("ids", {{kTech, 1, new BlobResource("1")},
                  {kTech, 2, new BlobResource("2")},
                  {kTech, 3, new BlobResource("3")},
                  {kTech, 5, new BlobResource("5")}});
    ResFile file(StringC("ids"), 0);
    // Each lookup follows the previous one, so each can take the next-entry shortcut.
    const struct {
        int32_t id;
        const char* expected;
    } steps[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, nullptr}, {5, "5"}, {6, nullptr}, {3, "3"}, {3, "3"}};
    for (const auto& step : steps) {
        Resource* found = file.GetResource(kTech, step.id, false);
        if (step.expected)
            EXPECT_EQ(Blob(found), step.expected) << step.id;
        else
            EXPECT_EQ(found, nullptr) << step.id;
    }
}

TEST_F(ResFileTest, ACountLoadsARunOfEntriesAndReturnsTheFirst) {
    Build("run", {{kTagPicture, 10, new BlobResource("a")},
                  {kTagPicture, 11, new BlobResource("b")},
                  {kTagPicture, 12, new BlobResource("c")},
                  {kTagPicture, 13, new BlobResource("d")}});
    ResFile file(StringC("run"), 0);
    // Loads 11 and 12 but returns only the first, which is why two objects are live afterwards.
    EXPECT_EQ(Blob(file.GetPicture(11, 2)), "b");
    EXPECT_EQ(BlobResource::live, 2);
    // Index 2 is id 12, already loaded, so only 13 is new and the count rises from 2 to 3 although
    // ten entries were asked for.
    EXPECT_EQ(Blob(file.GetResourceByIndex(kTagPicture, 2, true, 10)), "c") << "a run stops at the group's end";
    EXPECT_EQ(BlobResource::live, 3);
    EXPECT_EQ(Blob(file.GetPicture(10, 0)), "a") << "a count below 1 loads the entry found";
    EXPECT_EQ(BlobResource::live, 4);
    // The largest count from the last entries must not wrap around to a run that ends before it.
    EXPECT_EQ(Blob(file.GetResourceByIndex(kTagPicture, 3, true, INT32_MAX)), "d");
    EXPECT_EQ(Blob(file.GetPicture(12, INT32_MAX)), "c");
}

TEST_F(ResFileTest, AByteSwappedFileReadsTheSameAsOurOwn) {
    BuildSmallFile("ours");
    // The same directory and records with every integer stored the other way round; the bytes
    // of the technology's text are no integers and keep their order.
    auto build = [](bool bigEndian) {
        FileBytes bytes(bigEndian);
        bytes.Raw(bigEndian ? "MM" : "II").Int32(2);
        bytes.Int32(static_cast<uint32_t>(kHull)).Int32(2).Int32(2000).Int32(46).Int32(2001).Int32(58);
        bytes.Int32(static_cast<uint32_t>(kTech)).Int32(1).Int32(1).Int32(70);
        bytes.Int32(HullResource::kClassId).Int32(300).Int32(40);
        bytes.Int32(HullResource::kClassId).Int32(500).Int32(60);
        bytes.Int32(BlobResource::kClassId).Int32(3).Raw("abc");
        return bytes.Bytes();
    };
    EXPECT_EQ(TempDir::ReadFile("ours"), build(false)) << "the hand-made layout is the writer's";
    TempDir::WriteFile("swapped", build(true));

    ResFile ours(StringC("ours"), 0);
    ResFile swapped(StringC("swapped"), 0);
    for (ResFile* file : {&ours, &swapped}) {
        EXPECT_EQ(file->CountResources(kHull), 2);
        auto* hull = dynamic_cast<HullResource*>(file->GetResource(kHull, 2000));
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->GetStructure(), 300);
        EXPECT_EQ(hull->GetCapacity(), 40);
        hull = dynamic_cast<HullResource*>(file->GetResourceByIndex(kHull, 1));
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->GetStructure(), 500);
        EXPECT_EQ(Blob(file->GetResource(kTech, 1)), "abc");
    }
}

TEST_F(ResFileTest, EveryTruncationOfAFileIsAFormatErrorNeverACrash) {
    BuildSmallFile("whole");
    const std::string whole = TempDir::ReadFile("whole");
    // The file is 81 bytes long, so the cuts run from 1 to 80 bytes. A cut in the directory can
    // fail in the constructor and one in a record only in LoadAll, so both calls sit inside the
    // try. Another type of exception would escape and fail the test.
    for (size_t length = 1; length < whole.size(); ++length) {
        TempDir::WriteFile("cut", whole.substr(0, length));
        bool failed = false;
        try {
            ResFile file(StringC("cut"), 0);
            file.LoadAll();
        } catch (const FormatException&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << "cut to " << length << " bytes";
    }
}

TEST_F(ResFileTest, CorruptDirectoriesAndRecordsRaiseFormatExceptions) {
    BuildSmallFile("whole");
    const std::string whole = TempDir::ReadFile("whole");
    // Field offsets of the small file: group count 2; HULL group at 6 (count 10, entries at 14
    // and 22); TECH group at 30 (count 34, entry at 38); records at 46, 58 and 70.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        // Directory fields are checked when the file is opened, so those cases throw from the
        // constructor. Faults inside a record show up only when the record is loaded.
        bool failsAtOpen;
    } const cases[] = {
        {"a huge group count", 2, 0x7FFFFFFF, true},
        {"a negative group count", 2, 0xFFFFFFFF, true},
        {"one group more than written", 2, 3, true},
        {"an entry count beyond the file", 10, 30000, true},
        {"a negative entry count", 10, 0xFFFFFFFF, true},
        {"an offset inside the directory", 18, 10, true},
        {"an offset leaving no room for a class id", 26, 79, true},
        {"an offset beyond the file", 26, 1000000, true},
        {"a negative offset", 42, 0xFFFFFFF0, true},
        {"tags out of order", 30, static_cast<uint32_t>(ResTag("AAAA")), true},
        {"ids out of order", 22, 1999, true},
        {"an unregistered class id", 46, 7233, false},
        {"a class that is no resource", 70, PlainRecord::kClassId, false},
        {"a record running into the next", 46, BlobResource::kClassId, false},
        {"a record running past the end", 74, 100, false},
    };
    for (const Case& c : cases) {
        std::string bytes = whole;
        // Each case changes a single field of the 81-byte file. For example, an offset of 79 lies
        // inside the file, but a class id needs 4 bytes and 79 + 4 is 83. A hull read as a blob
        // takes its structure, 300, for a length, far more than the 8 bytes its record has left.
        PatchInt32(bytes, c.offset, c.value);
        TempDir::WriteFile("bad", bytes);
        if (c.failsAtOpen) {
            EXPECT_THROW(ResFile(StringC("bad"), 0), FormatException) << c.what;
            continue;
        }
        ResFile file(StringC("bad"), 0);
        EXPECT_THROW(file.LoadAll(), FormatException) << c.what;
    }
}

TEST_F(ResFileTest, ABadRecordLeavesTheRestOfTheFileReadable) {
    BuildSmallFile("whole");
    std::string bytes = TempDir::ReadFile("whole");
    PatchInt32(bytes, 46, 7233);
    TempDir::WriteFile("bad", bytes);
    ResFile file(StringC("bad"), 0);
    EXPECT_THROW(file.GetResource(kHull, 2000), FormatException);
    // The flag that turns a miss into null does not cover a damaged record, because the entry does
    // exist in the directory.
    EXPECT_THROW(file.GetResource(kHull, 2000, false), FormatException) << "corrupt is not missing";
    EXPECT_EQ(Blob(file.GetResource(kTech, 1)), "abc");
    EXPECT_NE(file.GetResource(kHull, 2001), nullptr);
}

TEST_F(ResFileTest, AWrongEndMarkerIsAFormatError) {
    Build("marked", {{kTech, 1, new MarkedResource(42)}});
    {
        ResFile file(StringC("marked"), 0);
        auto* marked = dynamic_cast<MarkedResource*>(file.GetResource(kTech, 1));
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->GetValue(), 42);
    }
    std::string bytes = TempDir::ReadFile("marked");
    PatchInt32(bytes, 30, 1996);  // record at 22: class id, value, marker
    TempDir::WriteFile("marked", bytes);
    ResFile file(StringC("marked"), 0);
    EXPECT_THROW(file.GetResource(kTech, 1), FormatException);
}

TEST_F(ResFileTest, AMissingFileIsAFileException) {
    EXPECT_THROW(ResFile(StringC("Data\\Nowhere"), 0), FileException);
}

TEST_F(ResFileTest, ReleasingPicturesSparesThoseStillInUse) {
    Build("pictures", {{kTagPicture, 1, new BlobResource("held")},
                       {kTagPicture, 2, new BlobResource("idle")},
                       {kTagPalette, 1, new BlobResource("palette")}});
    Build("more", {{kTagPicture, 7, new BlobResource("other file")}});
    ResFile file(StringC("pictures"), 0);
    ResFile more(StringC("more"), 0);
    EXPECT_FALSE(ReleaseGraphicData()) << "nothing loaded, nothing released";

    // The handle gives picture 1 a second reference beside the file's own. The other loaded
    // objects have only the file's reference, so use counts decide what may go.
    ResHandle held(file.GetPicture(1));
    file.GetPicture(2);
    file.GetResource(kTagPalette, 1);
    more.GetPicture(7);
    EXPECT_EQ(BlobResource::live, 4);
    EXPECT_TRUE(ReleaseGraphicData());
    // Of the four live objects, picture 2 and picture 7 go. The second belongs to another open
    // file, so the release covers the whole chain of open files and not just one.
    EXPECT_EQ(BlobResource::live, 2) << "the held picture and the palette stay";
    EXPECT_EQ(Blob(held.Get()), "held");
    EXPECT_EQ(file.GetPicture(1), held.Get()) << "a picture in use stays the file's one copy";
    EXPECT_FALSE(ReleaseGraphicData()) << "every loaded picture is still in use";
    EXPECT_EQ(Blob(file.GetPicture(2)), "idle") << "a released picture loads again";
}

TEST_F(ResFileTest, AForgottenObjectLivesOnWithItsHolderAndTheNextLookupReadsAFreshCopy) {
    BuildSmallFile("small");
    ResFile file(StringC("small"), 0);
    Resource* first = file.GetResource(kTech, 1);
    {
        ResHandle window(first);
        // Two references exist at this point, the file's and the handle's. Forget drops the
        // file's, which leaves 1, and the entry counts as not loaded, so the next lookup reads the
        // record again.
        file.Forget(first);
        EXPECT_EQ(first->GetUseCount(), 1);
        Resource* second = file.GetResource(kTech, 1);
        EXPECT_NE(second, first);
        EXPECT_EQ(Blob(first), "abc");
        EXPECT_EQ(BlobResource::live, 2);
    }
    EXPECT_EQ(BlobResource::live, 1) << "the handle was the last holder of the forgotten copy";
}

TEST_F(ResFileTest, ReleaseAllDropsTheDirectoryButNotObjectsHeldElsewhere) {
    BuildSmallFile("small");
    ResFile file(StringC("small"), 0);
    ResHandle held(file.GetResource(kTech, 1));
    file.ReleaseAll();
    // The directory entries go along with the file's references, so the id is now a miss and is
    // not loaded again from disk. The held object keeps its bytes without the file.
    EXPECT_EQ(file.CountResources(kTech), 0);
    EXPECT_EQ(file.GetResource(kTech, 1, false), nullptr);
    EXPECT_EQ(Blob(held.Get()), "abc");
}

// A caller that keeps a plain pointer can compare generations to learn whether it may have become
// invalid. Loading more objects or missing leaves earlier pointers good, so those steps must not
// move the number.
TEST_F(ResFileTest, TheGenerationMovesOnWheneverAHandedOutObjectMayGo) {
    BuildSmallFile("small");
    struct Step {
        const char* what;
        std::function<void(std::unique_ptr<ResFile>&)> run;
        bool moves;
    };
    // The steps share one file and depend on their order: the first creates it, the two lookups
    // load what the first release drops, and the second release then finds nothing to do.
    const Step steps[] = {
        {"opening", [](auto& file) { file = std::make_unique<ResFile>(StringC("small"), 0); }, true},
        {"a lookup that loads", [](auto& file) { file->GetResource(kTech, 1); }, false},
        {"a lookup of a loaded object", [](auto& file) { file->GetResourceByIndex(kTagHull, 0); }, false},
        {"a miss", [](auto& file) { file->GetResource(kTech, 99, false); }, false},
        {"releasing what nobody else holds", [](auto& file) { file->ReleaseUnused(); }, true},
        {"releasing when nothing is loaded", [](auto& file) { file->ReleaseUnused(); }, false},
        {"forgetting an object",
         [](auto& file) {
             // The handle keeps the object alive through Forget; it is freed when the lambda
             // returns.
             ResHandle held(file->GetResource(kTech, 1));
             file->Forget(held.Get());
         },
         true},
        {"adding an object", [](auto& file) { file->AddResource(new BlobResource("new"), kTech, 5); }, true},
        {"releasing all", [](auto& file) { file->ReleaseAll(); }, true},
        {"closing", [](auto& file) { file.reset(); }, true},
    };
    std::unique_ptr<ResFile> file;
    for (const Step& step : steps) {
        const uint64_t before = ResFile::GetGeneration();
        step.run(file);
        EXPECT_EQ(ResFile::GetGeneration() != before, step.moves) << step.what;
    }
}

TEST_F(ResFileTest, RewritingAFileKeepsEntriesThatWereNeverLoaded) {
    BuildSmallFile("small");
    ResFile file(StringC("small"), 0);
    file.AddResource(new BlobResource("added"), kTech, 2);
    // The hulls and technology 1 have not been looked up before this call, so the writer must
    // carry their records over from the old file as well as store the new object.
    file.Write();
    EXPECT_EQ(BlobResource::live, 0);
    EXPECT_EQ(file.CountResources(kHull), 2);
    EXPECT_EQ(Blob(file.GetResource(kTech, 1)), "abc");
    // This entry exists only in the rewritten file, so finding it after the release shows that the
    // file object now reads the new contents.
    EXPECT_EQ(Blob(file.GetResource(kTech, 2)), "added");
    auto* hull = dynamic_cast<HullResource*>(file.GetResource(kHull, 2001));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetCapacity(), 60);
}

TEST_F(ResFileTest, AFailedWriteLeavesTheOldFileWhole) {
    RegisterClass<LyingResource>(LyingResource::kClassId);
    BuildSmallFile("small");
    const std::string before = TempDir::ReadFile("small");
    ResFile file(StringC("small"), 0);
    file.AddResource(new LyingResource, kTech, 9);
    // Write fails on the added object, yet the old bytes must still be under the file's name and
    // the temporary small.new must be gone. The lookup below happens only after the failure, so it
    // also needs the directory and the open file to have survived.
    EXPECT_THROW(file.Write(), FileException);
    EXPECT_EQ(TempDir::ReadFile("small"), before);
    EXPECT_FALSE(std::filesystem::exists("small.new")) << "no half-written file is left behind";
    EXPECT_EQ(Blob(file.GetResource(kTech, 1)), "abc") << "the file object still reads the old file";
}

TEST_F(ResFileTest, DataFilesAreOpenedForReadingOnly) {
    BuildSmallFile("small");
    ResFile file(StringC("small"), 0);
    // The open descriptor of the file carries its access mode; none may allow writing.
    int openFound = 0;
    // Linux lists the open descriptors of the process here as links to their targets. A link that
    // cannot be read is skipped, since descriptors may close while the directory is walked.
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(link.path(), error);
        if (error || target.filename() != "small") continue;
        ++openFound;
        const std::string info = TempDir::ReadFile("/proc/self/fdinfo/" + link.path().filename().string());
        const size_t flags = info.find("flags:");
        ASSERT_NE(flags, std::string::npos);
        // The value follows the 6 characters of "flags:" and is written in octal. Its two lowest
        // bits are the access mode, where 0 means read only.
        const unsigned long mode = std::stoul(info.substr(flags + 6), nullptr, 8);
        EXPECT_EQ(mode & 3, 0u) << "opened with write access";
    }
    EXPECT_EQ(openFound, 1);
}

TEST_F(ResFileTest, OpenFilesFormAChainNewestFirst) {
    Build("a", {});
    Build("b", {});
    auto first = std::make_unique<ResFile>(StringC("a"), 0);
    auto second = std::make_unique<ResFile>(StringC("b"), 0);
    EXPECT_EQ(ResFile::GetFirstOpenFile(), second.get());
    EXPECT_EQ(second->GetNextOpenFile(), first.get());
    // Closing the newest file must make the older one the head again; the chain holds plain
    // pointers, so a closed file has to unlink itself.
    second.reset();
    EXPECT_EQ(ResFile::GetFirstOpenFile(), first.get());
    EXPECT_EQ(first->GetNextOpenFile(), nullptr);
    EXPECT_THROW(ResFile(StringC("missing"), 0), FileException);
    EXPECT_EQ(ResFile::GetFirstOpenFile(), first.get()) << "a file that failed to open is not chained";
}

}  // namespace

namespace {

TEST_F(ResFileTest, ObjectRefusedByAFullGroupIsDestroyed) {
    ResFile file;
    // Ids run from 0 to kMaxEntries - 1, which fills the group exactly. No path is set and nothing
    // is written, so the file object still owns these blobs and frees them at the end.
    for (int32_t id = 0; id < ResFile::kMaxEntries; ++id)
        file.AddResource(std::make_unique<BlobResource>(), kTech, id);
    EXPECT_EQ(file.CountResources(kTech), ResFile::kMaxEntries);
    EXPECT_EQ(BlobResource::live, ResFile::kMaxEntries);

    // One entry too many is refused with an assertion report, not an exception. Ownership has
    // already passed in with the unique_ptr, so AddResource must destroy the object itself; the
    // live count would otherwise be one higher.
    file.AddResource(std::make_unique<BlobResource>("late"), kTech, ResFile::kMaxEntries);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(file.CountResources(kTech), ResFile::kMaxEntries);
    EXPECT_EQ(BlobResource::live, ResFile::kMaxEntries) << "the refused object is not kept alive";
    ClearRecentReports();
}

}  // namespace
