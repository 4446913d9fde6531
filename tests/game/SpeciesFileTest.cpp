// The species file: what is read from outside bytes, what is written and what survives a failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/Racetmpl.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "game/SpeciesFile.h"
#include "support/TempDir.h"

// Every file and folder flushed to the disk, by path (kept by the saved games' test).
extern std::vector<std::string> gFlushed;

namespace {

using Bytes = std::vector<uint8_t>;

// Checks how the species file is parsed from raw bytes and how it is saved, loaded and appended
// to. The reading tests build records by hand with Record and File and pass them to
// SpeciesFile::Read through a memory stream. The disk tests declare a TempDir first and then work
// on SpeciesFile::kFileName, a path relative to the current directory. The defaults of this struct
// make a valid record, so a test spoils exactly one field to get a bad one.
struct RecordSpec {
    std::string name = "Zorn";
    std::string description = "Stone eaters.";
    uint8_t picture = 4;
    int32_t temperature = 70;
    int32_t tolerance = 40;
    uint8_t economy = 3;
};

// Only the low 16 bits are written: 30000 (7530 hex) goes out as 30 75, or as 75 30 when swapped.
void Put16(Bytes& out, int32_t value, bool swapped) {
    uint8_t low = static_cast<uint8_t>(value), high = static_cast<uint8_t>(value >> 8);
    if (swapped) std::swap(low, high);
    out.push_back(low);
    out.push_back(high);
}

// The bytes are gathered lowest first and reversed for a swapped file: 70 becomes 46 00 00 00, or
// 00 00 00 46.
void Put32(Bytes& out, int32_t value, bool swapped) {
    Bytes four;
    for (int i = 0; i < 4; ++i) four.push_back(static_cast<uint8_t>(value >> (8 * i)));
    if (swapped) std::reverse(four.begin(), four.end());
    out.insert(out.end(), four.begin(), four.end());
}

// One record written field by field, in either byte order, so the reader is tested against the
// layout and not against its own writer.
Bytes Record(const RecordSpec& spec, bool swapped = false) {
    Bytes out{7};
    // Each text is preceded by its length in bytes and has no terminator, so "Zorn" is a 4
    // followed by four characters.
    Put16(out, static_cast<int32_t>(spec.name.size()), swapped);
    out.insert(out.end(), spec.name.begin(), spec.name.end());
    Put16(out, static_cast<int32_t>(spec.description.size()), swapped);
    out.insert(out.end(), spec.description.begin(), spec.description.end());
    out.push_back(spec.picture);
    Put32(out, spec.temperature, swapped);
    Put32(out, spec.tolerance, swapped);
    // Sixteen flags of one byte each, which no byte order affects. The fourth is the one read back
    // later as GetAtmosphereFlag(3).
    const Bytes flags{1, 0, 0, 1, /*abilities*/ 0, 1, 0, 0, 0, /*traits*/ 1, 0, 0, 0, 0, 0, 1};
    out.insert(out.end(), flags.begin(), flags.end());
    // One value fills all five levels, so a bad economy in the spec puts every level out of range.
    for (int i = 0; i < 5; ++i) out.push_back(spec.economy);
    const Bytes aptitudes{0, 1, 2, 1, 0};
    out.insert(out.end(), aptitudes.begin(), aptitudes.end());
    return out;
}

// The flag here only chooses the two-byte mark. The records must have been built with the same
// flag, or the mark contradicts their numbers.
Bytes File(const std::vector<Bytes>& records, bool swapped = false) {
    Bytes out{swapped ? uint8_t{'M'} : uint8_t{'I'}, swapped ? uint8_t{'M'} : uint8_t{'I'}};
    for (const Bytes& record : records) out.insert(out.end(), record.begin(), record.end());
    return out;
}

SpeciesFile::List ReadBytes(const Bytes& bytes) {
    MemoryStream stream(bytes);
    return SpeciesFile::Read(stream);
}

// The string is built from a range and not from a C string, so zero bytes in the records do not
// end it early.
void WriteFile(const std::string& name, const Bytes& bytes) {
    TempDir::WriteFile(name, std::string(bytes.begin(), bytes.end()));
}

// The values must be ones the reader accepts, because the tests load these species back: economy
// level 9, for instance, lies under the limit of 10.
Racetmpl Species(const std::string& name, uint8_t picture) {
    Racetmpl race;
    race.SetName(StringC(name.c_str()));
    race.SetDescription(StringC("Described."));
    race.SetPicture(picture);
    race.SetPreferredTemperature(130);
    race.SetTemperatureTolerance(60);
    race.SetAbility(2, 1);
    race.SetEconomyLevel(4, 9);
    race.SetResearchAptitude(3, 2);
    return race;
}

}  // namespace

TEST(SpeciesFileTest, ReadsWhatIsValidAndReportsWhatIsNot) {
    Bytes truncated = File({Record({}), Record({})});
    // A record ends with five aptitude bytes, so cutting three leaves the second record two of
    // them and the first one whole.
    truncated.resize(truncated.size() - 3);
    Bytes oneByte{'I'};
    RecordSpec badTemperature;
    badTemperature.temperature = 55;
    RecordSpec badEconomy;
    badEconomy.economy = 11;
    RecordSpec noPicture;
    noPicture.picture = 0;
    RecordSpec pictureTooHigh;
    pictureTooHigh.picture = 18;
    Bytes negativeLength = File({Record({})});
    // FF FF is -1 as a signed 16-bit length, in either byte order. The valid record in front of it
    // must still be returned.
    negativeLength.insert(negativeLength.end(), {7, 0xFF, 0xFF});
    std::vector<Bytes> many(103, Record({}));

    // Each row gives the bytes, the number of species expected back and whether at least one
    // warning must be reported.
    struct Case {
        const char* what;
        Bytes bytes;
        size_t species;
        bool reported;
    };
    // Reading stops at the first bad record and keeps what came before it. That is why a bad
    // record followed by a good one gives 0 species, while a good one followed by a bad one gives
    // 1.
    const Case cases[] = {
        {"empty file", {}, 0, false},
        {"one byte", oneByte, 0, true},
        {"mark only", File({}), 0, false},
        {"two records", File({Record({}), Record({})}), 2, false},
        {"truncated last record", truncated, 1, true},
        {"temperature outside its set", File({Record({}), Record(badTemperature)}), 1, true},
        {"economy level above 10", File({Record(badEconomy), Record({})}), 0, true},
        {"picture 0", File({Record(noPicture)}), 0, true},
        {"picture 18", File({Record(pictureTooHigh)}), 0, true},
        {"negative text length", negativeLength, 1, true},
        {"more than 100 records", File(many), 100, true},
        {"byte-swapped file", File({Record({}, true), Record({}, true)}, true), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reports pile up across rows. Without this, the warning from "one byte" would still be
        // counted for "mark only", which must be silent.
        ClearRecentReports();
        SpeciesFile::List species = ReadBytes(c.bytes);
        EXPECT_EQ(species.size(), c.species);
        EXPECT_EQ(CountRecentReports(ReportType::Warning) > 0, c.reported);
    }
}

// The multi-byte numbers are what byte order can spoil: a temperature of 160 read the wrong way
// round would be A0000000 hex, and a name length of 4 would be 1024.
TEST(SpeciesFileTest, SwappedFileReadsTheSameFieldsAsOurOwn) {
    RecordSpec spec;
    spec.temperature = 160;
    spec.tolerance = 60;
    SpeciesFile::List ours = ReadBytes(File({Record(spec)}));
    SpeciesFile::List swapped = ReadBytes(File({Record(spec, true)}, true));
    ASSERT_EQ(ours.size(), 1u);
    ASSERT_EQ(swapped.size(), 1u);
    for (const auto* race : {ours[0].get(), swapped[0].get()}) {
        EXPECT_EQ(race->GetName(), StringC("Zorn"));
        EXPECT_EQ(race->GetDescription(), StringC("Stone eaters."));
        EXPECT_EQ(race->GetPreferredTemperature(), 160);
        EXPECT_EQ(race->GetTemperatureTolerance(), 60);
        EXPECT_EQ(race->GetPicture(), 4);
        EXPECT_EQ(race->GetAtmosphereFlag(3), 1);
        EXPECT_EQ(race->GetResearchAptitude(2), 2);
    }
}

TEST(SpeciesFileTest, LongTextsAreCutToWhatAPacketCarries) {
    RecordSpec spec;
    spec.name = std::string(300, 'n');
    // The length still fits a signed 16-bit number, whose highest value is 32767, so this is a
    // long text and not a negative length.
    spec.description = std::string(30000, 'd');
    SpeciesFile::List species = ReadBytes(File({Record(spec), Record({})}));
    ASSERT_EQ(species.size(), 2u);
    EXPECT_EQ(species[0]->GetName().Chars().size(), static_cast<size_t>(SpeciesFile::kMaxNameLength));
    EXPECT_EQ(species[0]->GetDescription().Chars().size(),
              static_cast<size_t>(SpeciesFile::kMaxDescriptionLength));
    // The part of a text that is cut off must still be consumed from the stream. If it were left
    // there, the next record would begin among the leftover letters.
    EXPECT_EQ(species[1]->GetName(), StringC("Zorn"));
}

TEST(SpeciesFileTest, MissingFileIsCreatedEmpty) {
    TempDir folder;
    EXPECT_TRUE(SpeciesFile::Load().empty());
    EXPECT_TRUE(std::filesystem::exists(SpeciesFile::kFileName));
    // The new file has no mark either. Reading zero bytes gives no species and no warning, so the
    // next load is quiet.
    EXPECT_EQ(std::filesystem::file_size(SpeciesFile::kFileName), 0u);
}

TEST(SpeciesFileTest, SavedSpeciesReadBackFieldForFieldWithOurMark) {
    TempDir folder;
    SpeciesFile::List written;
    // Pictures 17 and 1 are the two ends of the accepted range, since 0 and 18 are refused on
    // reading.
    written.push_back(std::make_unique<Racetmpl>(Species("First", 17)));
    written.push_back(std::make_unique<Racetmpl>(Species("Second", 1)));
    ASSERT_TRUE(SpeciesFile::Save(written));
    const std::string bytes = TempDir::ReadFile(SpeciesFile::kFileName);
    EXPECT_EQ(bytes.substr(0, 2), "II");
    EXPECT_FALSE(std::filesystem::exists(std::string(".") + SpeciesFile::kFileName + ".new"));

    SpeciesFile::List read = SpeciesFile::Load();
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Both species are serialized and their bytes compared, so every field that WriteRacetmpl
        // writes is covered without being named here.
        MemoryStream a, b;
        WriteRacetmpl(a, *written[i]);
        WriteRacetmpl(b, *read[i]);
        EXPECT_EQ(a.GetBytes(), b.GetBytes());
    }
}

TEST(SpeciesFileTest, FailedRewriteLeavesTheOldFileWhole) {
    TempDir folder;
    WriteFile(SpeciesFile::kFileName, File({Record({}), Record({})}));
    const std::string before = TempDir::ReadFile(SpeciesFile::kFileName);
    // A folder where the temporary file must go: the rewrite dies before the rename.
    std::filesystem::create_directory(std::string(".") + SpeciesFile::kFileName + ".new");
    // The child makes the folder non-empty, so a plain remove of a leftover temporary cannot clear
    // it out of the way.
    std::filesystem::create_directory(std::string(".") + SpeciesFile::kFileName + ".new/keep");
    SpeciesFile::List one;
    one.push_back(std::make_unique<Racetmpl>(Species("Only", 2)));
    EXPECT_FALSE(SpeciesFile::Save(one));
    EXPECT_EQ(TempDir::ReadFile(SpeciesFile::kFileName), before);
    EXPECT_EQ(SpeciesFile::Load().size(), 2u);
}

// The writer of saved games: the file is made by this write alone under its temporary name (a
// link there is not followed, a write in progress is not disturbed), flushed, then renamed.
TEST(SpeciesFileTest, TheFileIsWrittenAsSavedGamesAre) {
    TempDir folder;
    const std::string temporary = std::string(".") + SpeciesFile::kFileName + ".new";
    WriteFile(SpeciesFile::kFileName, File({Record({})}));
    const std::string before = TempDir::ReadFile(SpeciesFile::kFileName);
    TempDir::WriteFile("outside.txt", "not the game's");
    std::filesystem::create_symlink(std::filesystem::absolute("outside.txt"), temporary);
    SpeciesFile::List one;
    one.push_back(std::make_unique<Racetmpl>(Species("Only", 2)));
    // The list is shared with other tests, so it is emptied just before the save to hold only what
    // this save flushes.
    gFlushed.clear();
    ASSERT_TRUE(SpeciesFile::Save(one));
    EXPECT_EQ(TempDir::ReadFile("outside.txt"), "not the game's");
    // symlink_status looks at the link itself. A plain exists() would follow it and ask about the
    // target instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    const std::filesystem::path here = std::filesystem::canonical(".");
    // The order matters: the temporary file's contents are flushed first, then the folder, so that
    // the rename itself reaches the disk.
    EXPECT_EQ(gFlushed, (std::vector<std::string>{(here / temporary).string(), here.string()}));
    ASSERT_EQ(SpeciesFile::Load().size(), 1u);

    // Another write holds its temporary file: this one fails and leaves the file as it was.
    const std::string written = TempDir::ReadFile(SpeciesFile::kFileName);
    // Proves the first save changed the file, so the last comparison cannot pass merely because
    // nothing was ever written.
    ASSERT_NE(written, before);
    const int held = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so a second open conflicts with it even
    // within this one process.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(SpeciesFile::Save(SpeciesFile::List{}));
    ::close(held);
    EXPECT_EQ(TempDir::ReadFile(SpeciesFile::kFileName), written);
}

TEST(SpeciesFileTest, AppendAddsUpTo100AndRefusesThe101st) {
    TempDir folder;
    EXPECT_EQ(SpeciesFile::Append(Species("First", 3)), SpeciesFile::AppendResult::kAppended);
    EXPECT_EQ(TempDir::ReadFile(SpeciesFile::kFileName).substr(0, 2), "II");
    // Starting from 99 records puts the next append exactly on the limit of 100 and the one after
    // it past it.
    WriteFile(SpeciesFile::kFileName, File(std::vector<Bytes>(99, Record({}))));
    EXPECT_EQ(SpeciesFile::Append(Species("Hundredth", 3)), SpeciesFile::AppendResult::kAppended);
    const std::string full = TempDir::ReadFile(SpeciesFile::kFileName);
    EXPECT_EQ(SpeciesFile::Append(Species("Too many", 3)), SpeciesFile::AppendResult::kFull);
    // A refused append must leave the file byte for byte as it was.
    EXPECT_EQ(TempDir::ReadFile(SpeciesFile::kFileName), full);
    SpeciesFile::List read = SpeciesFile::Load();
    ASSERT_EQ(read.size(), 100u);
    EXPECT_EQ(read[99]->GetName(), StringC("Hundredth"));
}

TEST(SpeciesFileTest, AppendGivesASpeciesWithoutPortraitAValidOne) {
    TempDir folder;
    Racetmpl reset;
    reset.SetDefaults();
    // The reader rejects picture 0, so a species stored like this would be lost at the next load.
    // Append has to replace it, and 1 is what comes back.
    ASSERT_EQ(reset.GetPicture(), 0);
    ASSERT_EQ(SpeciesFile::Append(reset), SpeciesFile::AppendResult::kAppended);
    SpeciesFile::List read = SpeciesFile::Load();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetPicture(), 1);
}
