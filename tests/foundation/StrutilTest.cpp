#include "foundation/Strutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "support/TempDir.h"
#include "foundation/StringListId.h"

TEST(StrutilTest, MoneyIsWholeWithGroupsAndThousandsAboveOneThousand) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {999.99, "$999"}, {1000, "$1,000"}, {1000.5, "$1K"}, {2500000, "$2,500K"},
        {-1500, "$-1,500"}, {0, "$0"}, {-0.5, "$0"}, {1e300, "$2,147,483,647K"},
    };
    for (const Case& test : cases) {
        StringC out;
        FormatMoney(out, test.value);
        EXPECT_EQ(std::string(out.Chars()), test.text) << test.value;
    }
}

TEST(StrutilTest, DecimalTexts) {
    StringC out;
    FormatMoneyExact(out, 12.5);
    EXPECT_TRUE(out.EqualsText("$12.50"));
    FormatOneDecimal(out, 3.14159);
    EXPECT_TRUE(out.EqualsText("3.1"));
    FormatTwoDecimals(out, 2.0);
    EXPECT_TRUE(out.EqualsText("2.00"));
    FormatTwoDecimals(out, 1e40);  // longer than the 32-byte buffer: cut, not overrun
    EXPECT_EQ(out.GetLength(), 31);
}

namespace {

// The lists of the small string file below, as readers of them declare them.
const StringListId kStars{1000, 2, "a test of the star names"};
const StringListId kPastTheStars{1000, 3, "a test reading past the star names"};
const StringListId kFirstStar{1000, 1, "a test reading the first star name"};
const StringListId kWords{111, 10, "a test of the number words"};
const StringListId kNoList{999, 1, "a test reading a list no data holds"};
// Lists 2000 and 2001 hold three colours; the code declares two of 2000's and none of 2001.
const StringListId kTwoColours{2000, 2, "a test reading two colours"};
constexpr int32_t kUndeclaredColours = 2001;

// A string file holding the number words (list 111) and one list of names.
class StrutilListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClass<Strlist>(Strlist::kClassId);
        ClearRecentReports();
        WriteStringFile();
        strings_ = std::make_unique<Strres>();
    }
    void TearDown() override {
        strings_.reset();
        ResetClassRegistry();
    }

    // Files open exclusively: the writer is gone before the holder opens the file.
    static void WriteStringFile() {
        std::filesystem::create_directories("Data");
        ResFile file;
        file.SetPath(StringC("Data/Demo_StrData"));
        auto* words = new Strlist;
        for (const char* word : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"})
            words->AddString(StringC(word));
        auto* names = new Strlist;
        for (const char* name : {"Sol", "Vega"}) names->AddString(StringC(name));
        file.AddResource(words, kTagStringList, 111);
        file.AddResource(names, kTagStringList, 1000);
        for (int32_t id : {kTwoColours.GetId(), kUndeclaredColours}) {
            auto* colours = new Strlist;
            for (const char* colour : {"red", "green", "blue"}) colours->AddString(StringC(colour));
            file.AddResource(colours, kTagStringList, id);
        }
        file.Write();
    }

    TempDir dir_;
    std::unique_ptr<Strres> strings_;
};

}  // namespace

TEST_F(StrutilListTest, StringsComeFromTheirListByIndex) {
    StringC out;
    GetString(out, kStars, 1);
    EXPECT_TRUE(out.EqualsText("Vega"));
    EXPECT_EQ(CountListStrings(kStars), 2);
    EXPECT_EQ(CountListStrings(kWords), 10);

    GetString(out, kPastTheStars, 2);
    EXPECT_TRUE(out.EqualsText("Vega"));  // a bad index leaves the text
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_THROW(GetString(out, kNoList, 0), ResourceNotFoundException);
    EXPECT_TRUE(out.EqualsText("Vega"));
}

// The data compiler proves a list holds the entries its readers declare, and no more: a read past
// them is a fault of the reader's declaration, reported and left unread though the data holds it.
TEST_F(StrutilListTest, AReadPastTheEntriesItsListDeclaresIsReported) {
    StringC out("unchanged");
    GetString(out, kFirstStar, 1);
    EXPECT_TRUE(out.EqualsText("unchanged"));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    GetString(out, kFirstStar, 0);
    EXPECT_TRUE(out.EqualsText("Sol"));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// Where the data names the entry (a layout's caption), a list the code declares is held to its
// declaration too: the report names the list, the entry and where the short count stands.
TEST_F(StrutilListTest, AnEntryTheDataNamesPastTheCodesDeclarationIsReported) {
    const std::string declaredAt = std::string(__FILE__) + ":" + std::to_string(kTwoColours.GetPlace().GetLine());
    EXPECT_EQ(StringListId::Find(kTwoColours.GetId()), &kTwoColours);
    struct Read {
        int32_t list;
        int32_t entry;
        const char* text;  // null: reported, the text left as it was
    };
    const Read reads[] = {
        {kTwoColours.GetId(), 1, "green"},
        {kTwoColours.GetId(), 2, nullptr},
        {kTwoColours.GetId(), -1, nullptr},
        {kUndeclaredColours, 2, "blue"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(std::to_string(read.list) + " entry " + std::to_string(read.entry));
        ClearRecentReports();
        StringC out("unchanged");
        GetStringNamedByData(out, read.list, read.entry);
        EXPECT_TRUE(out.EqualsText(read.text != nullptr ? read.text : "unchanged")) << out.Chars();
        if (read.text != nullptr) {
            EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
            continue;
        }
        ASSERT_EQ(CountRecentReports(ReportType::Assert), 1);
        const std::string report = RecentReports().back().text;
        EXPECT_NE(report.find("string list 2000 entry " + std::to_string(read.entry) + " " + kReadPastDeclaration), std::string::npos) << report;
        EXPECT_NE(report.find(declaredAt), std::string::npos) << report;
        EXPECT_NE(report.find(kTwoColours.GetReader()), std::string::npos) << report;
    }
}

TEST_F(StrutilListTest, NumberWordsAreOneToTen) {
    StringC out;
    GetNumberWord(out, 1);
    EXPECT_TRUE(out.EqualsText("one"));
    GetNumberWord(out, 10);
    EXPECT_TRUE(out.EqualsText("ten"));
    for (int n : {0, 11}) {
        GetNumberWord(out, n);
        EXPECT_TRUE(out.EqualsText("ten")) << n;
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
}
