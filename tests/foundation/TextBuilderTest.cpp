// The text builder makes each data file from its inputs, refuses missing inputs and unreadable
// records by name, and never leaves a half-built file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "foundation/Strlist.h"
#include "foundation/TextBuilder.h"
#include "foundation/Techres.h"
#include "foundation/TextSpan.h"
#include "game/RegisterClassFactories.h"
#include "support/TempDir.h"

namespace {

// A defence technology, number 12, on one line: name, class id, the fourteen base fields, the
// defence value, the description.
const char* const kTechRecord =
    "Shield Wall\t6004\t1\t1200\t10\t5\t5\t14\t0\t0\t0\t0\t10\t3\t0\t0\t25\tBlocks hits.\n";

class TextBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClassFactories();
        std::filesystem::create_directories("in");
        Input("Strings.inp",
              "@ two lists\n103\t@ id\n2\t@ count\nFirst\t@ 0\nSecond list name\t@ 1\n"
              "107\n1\n: \n");
        Input("StarName.str", "3\nSol\nVega\nAltair\n");
        Input("Demo_TechList.inp", std::string("@ one technology\n") + kTechRecord);
        Input("TalName.str", "15050\t@ list id\n1\nGovernor\n");
        Input("SpecDsc.str", "1\nA species.\n");
        Input("PDesHlp.str", "2\nCancel.\nSave.\n");
        Input("Hulls.inp", "2000\t@ id\n40\t@ structure\n30\t@ capacity\n2001\n100\n60\n@ end\n\n");
    }
    void TearDown() override { ResetClassRegistry(); }

    static void Input(const std::string& name, const std::string& text) { TempDir::WriteFile("in/" + name, text); }

    static std::string Text(Strlist* list, int index) {
        TextSpan span;
        if (list == nullptr || !list->GetString(span, index)) return "<none>";
        return std::string(span.Chars());
    }

    // Builds one file with a fresh file object, as buildres does.
    template <class Build>
    static void BuildInto(const char* path, Build build) {
        ResFile file;
        file.SetPath(StringC(path));
        build(file);
    }

    // The words the build of the input's data file refuses the text with (a record it cannot
    // read, and no file made); empty when it builds.
    std::string Refusal(const std::string& input, const std::string& text) {
        SetUp();
        Input(input, text);
        try {
            if (input == "Hulls.inp") {
                BuildInto("built", [&](ResFile& file) { builder_.BuildHullData(file); });
            } else {
                BuildInto("built", [&](ResFile& file) { builder_.BuildStringData(file); });
            }
        } catch (const BuildException& e) {
            EXPECT_STREQ(e.GetMessage(), TextBuilder::kBadRecord);
            EXPECT_FALSE(std::filesystem::exists("built"));
            return e.GetName();
        }
        std::filesystem::remove("built");
        return {};
    }

    TempDir dir_;
    TextBuilder builder_{"in"};
};

TEST_F(TextBuilderTest, StringDataHoldsEveryListOfItsInputs) {
    BuildInto("strings", [&](ResFile& file) { builder_.BuildStringData(file); });
    ResFile file(StringC("strings"), 0);
    auto list = [&](int32_t id) { return dynamic_cast<Strlist*>(file.GetResource(kTagStringList, id, false)); };

    EXPECT_EQ(Text(list(103), 1), "Second list name");
    EXPECT_EQ(Text(list(107), 0), ": ");
    EXPECT_EQ(Text(list(1000), 2), "Altair");
    EXPECT_EQ(Text(list(15050), 0), "Governor");
    EXPECT_EQ(Text(list(3000), 0), "A species.");
    EXPECT_EQ(Text(list(3500), 1), "Save.");
    // A technology's name and description are the list of its number + 100000.
    EXPECT_EQ(Text(list(100001), 0), "Shield Wall");
    EXPECT_EQ(Text(list(100001), 1), "Blocks hits.");
    EXPECT_EQ(file.CountResources(kTagStringList), 7);
}

TEST_F(TextBuilderTest, TechnologiesGoUnderTheirNumbers) {
    BuildInto("techs", [&](ResFile& file) { builder_.BuildTechData(file); });
    ResFile file(StringC("techs"), 0);
    ASSERT_EQ(file.CountResources(kTagTech), 1);
    Resource* tech = file.GetResource(kTagTech, 1, false);
    ASSERT_NE(tech, nullptr);
    EXPECT_EQ(tech->GetClassType(), 6004);
}

TEST_F(TextBuilderTest, TrailingCommentsAndEmptyLinesStartNoRecord) {
    BuildInto("hulls", [&](ResFile& file) { builder_.BuildHullData(file); });
    ResFile file(StringC("hulls"), 0);
    ASSERT_EQ(file.CountResources(kTagHull), 2);
    auto* hull = dynamic_cast<HullResource*>(file.GetResource(kTagHull, 2001));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetStructure(), 100);
    EXPECT_EQ(hull->GetCapacity(), 60);
}

TEST_F(TextBuilderTest, RebuildingGivesTheSameBytes) {
    BuildInto("first", [&](ResFile& file) { builder_.BuildStringData(file); });
    BuildInto("second", [&](ResFile& file) { builder_.BuildStringData(file); });
    EXPECT_EQ(TempDir::ReadFile("first"), TempDir::ReadFile("second"));
}

TEST_F(TextBuilderTest, MissingInputStopsTheBuildByNameAndKeepsTheOldFile) {
    BuildInto("strings", [&](ResFile& file) { builder_.BuildStringData(file); });
    const std::string before = TempDir::ReadFile("strings");
    std::filesystem::remove("in/SpecDsc.str");

    try {
        BuildInto("strings", [&](ResFile& file) { builder_.BuildStringData(file); });
        FAIL() << "a missing input was accepted";
    } catch (const BuildException& e) {
        EXPECT_STREQ(e.GetMessage(), BuildException::kMissingFile);
        EXPECT_NE(e.GetName().find("SpecDsc.str"), std::string::npos) << e.GetName();
    }
    EXPECT_EQ(TempDir::ReadFile("strings"), before);
    // A missing input is not made up as an empty one.
    EXPECT_FALSE(std::filesystem::exists("in/SpecDsc.str"));
}

TEST_F(TextBuilderTest, UnreadableRecordStopsTheBuildNamingFileLineAndRecord) {
    struct Case {
        const char* input;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"Strings.inp", "103\n1\nFine\n0\n1\nList id 0\n", "Strings.inp, line 4, record 2"},
        {"Strings.inp", "103\n0\n", "Strings.inp, line 2, record 1"},
        {"Strings.inp", "80000\n1\nList id too large\n", "Strings.inp, line 1, record 1"},
        // A typo in a number field is refused, not read as another number (17, 15, 5, 0).
        {"Strings.inp", "103\n1\nFine\n1o7\n1\nTypo\n", "Strings.inp, line 4, record 2"},
        {"Strings.inp", "@ comment\r\n103\r\n1.5\r\nHalf\r\n", "Strings.inp, line 3, record 1"},
        {"Strings.inp", "103\t+5abc\tPlus\n", "Strings.inp, line 1, record 1"},
        {"Strings.inp", "abc\n1\nWord\n", "Strings.inp, line 1, record 1"},
        {"StarName.str", "1\nSol\n1\nVega\n", "StarName.str, line 1, record 1"},
        {"Demo_TechList.inp", std::string(kTechRecord) + "Odd\t6999\t13\n", "Demo_TechList.inp, line 2, record 2"},
        {"TalName.str", "15050\n2\nOnly one\n", "TalName.str, line 2, record 1"},
        {"Demo_TechList.inp", "Far\t6004\t2147483647\t1200\t10\t5\t5\t14\t0\t0\t0\t0\t10\t3\t0\t0\t25\tFar.\n",
         "Demo_TechList.inp, line 1, record 1"},
    };
    for (const Case& c : cases) {
        SetUp();
        Input(c.input, c.text);
        try {
            BuildInto("strings", [&](ResFile& file) { builder_.BuildStringData(file); });
            ADD_FAILURE() << c.input << " was accepted";
        } catch (const BuildException& e) {
            EXPECT_STREQ(e.GetMessage(), TextBuilder::kBadRecord);
            EXPECT_NE(e.GetName().find(c.where), std::string::npos) << e.GetName();
        }
        EXPECT_FALSE(std::filesystem::exists("strings")) << c.input;
    }
}

// A hull or a string list the builder refuses is named by its field and value after the file,
// the line and the record: the value the designer wrote, also where it is too wide for its field.
TEST_F(TextBuilderTest, HullsAndStringListsAreRefusedNamingTheFieldAndTheValue) {
    const struct {
        const char* input;
        std::string text;
        const char* words;
    } cases[] = {
        {"Hulls.inp", "2000\n0\n30\n", "Hulls.inp, line 2, record 1: hull structure 0 outside 1..100000"},
        {"Hulls.inp", "2000\n40\n30\n2001\n100\n5001\n",
         "Hulls.inp, line 6, record 2: hull capacity 5001 outside 1..5000"},
        {"Hulls.inp", "2000\n40\n99999999999\n",
         "Hulls.inp, line 3, record 1: number 99999999999 outside -2147483648..2147483647"},
        {"Hulls.inp", "2000\n40\n", "record 1: a field missing: the text ends before it"},
        {"Strings.inp", "103\n150\nx\n", "Strings.inp, line 2, record 1: string list count 150 outside 1..149"},
        {"Strings.inp", "103\n70000\nx\n", "Strings.inp, line 2, record 1: string list count 70000 outside 1..149"},
        {"Strings.inp", "80000\n1\nx\n", "Strings.inp, line 1, record 1: string list id 80000 outside 1..79999"},
        {"StarName.str", "0\n", "StarName.str, line 1, record 1: string list count 0 outside 1..149"},
        {"TalName.str", "-1\n1\nGovernor\n", "TalName.str, line 1, record 1: string list id -1 outside 1..79999"},
        {"SpecDsc.str", "1\n" + std::string(StringC::kMaxLength + 1, 'x') + "\n",
         "SpecDsc.str, line 2, record 1: text length 32759 outside 0..32758"},
    };
    for (const auto& c : cases) {
        const std::string refusal = Refusal(c.input, c.text);
        EXPECT_NE(refusal.find(c.words), std::string::npos) << c.words << "\n refused as: " << refusal;
    }
}

// Play builds an improvement or an installation up to its structure: the builder refuses a
// structure of 0 there, naming the file, the record and the field. A ship component without
// structure is one that takes no damage, and builds.
TEST_F(TextBuilderTest, AStructureOf0IsRefusedWherePlayBuildsItUp) {
    // Name, class id, number 2, picture, research cost, cost, build points, category, four
    // prerequisites, structure 0, size, size reduction, cost discount; then the kind's fields.
    const auto record = [](const char* classId, const char* category, const char* fields) {
        return std::string("Item\t") + classId + "\t2\t1300\t10\t5\t5\t" + category +
               "\t0\t0\t0\t0\t0\t1\t0\t0\t" + fields + "Text.\n";
    };
    const struct {
        const char* what;
        std::string text;
        bool refused;
    } cases[] = {
        {"an improvement", record("6010", "-2", "0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t"), true},
        {"a shipyard", record("6009", "5", "1\t0\t"), true},
        {"a minefield", record("6009", "10", "0\t0\t"), true},
        {"a repair system", record("6009", "1", "15\t0\t"), false},
        {"a defence", record("6004", "14", "25\t"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Input("Demo_TechList.inp", std::string(kTechRecord) + c.text);
        try {
            BuildInto("techs", [&](ResFile& file) { builder_.BuildTechData(file); });
            EXPECT_FALSE(c.refused) << "accepted";
        } catch (const BuildException& e) {
            EXPECT_TRUE(c.refused) << e.GetName();
            EXPECT_NE(e.GetName().find("Demo_TechList.inp, line 2, record 2: technology structure 0"), std::string::npos)
                << e.GetName();
        }
        std::filesystem::remove("techs");
    }
}

// A technology's category asks for one kind. A record given another kind's class id is refused on
// the class id's own line, naming the class read and the one its category asks for, rather than
// further down in the other kind's words or read whole as numbers it does not hold.
TEST_F(TextBuilderTest, AClassIdOfAnotherKindIsRefusedOnItsOwnLine) {
    struct Kind {
        const char* classId;
        const char* name;
        const char* category;
        std::vector<const char*> fields;
    };
    const Kind kinds[] = {
        {"6001", "a range component", "11", {"3", "2"}},
        {"6002", "an engine", "12", {"4", "1"}},
        {"6003", "a fire control", "13", {"5", "10", "2"}},
        {"6004", "a defence", "14", {"25"}},
        {"6005", "a weapon", "15", {"1", "0", "10", "5", "0", "0", "20", "3", "0", "10", "0", "0", "-1", "0"}},
        {"6006", "a shield", "20", {"0", "50", "10", "1", "5"}},
        {"6007", "a fighter", "22", {"6", "0", "0", "1", "9", "0", "0"}},
        {"6008", "an armour", "23", {"5", "1.5"}},
        {"6009", "a special item or installation", "5", {"2", "0"}},
        {"6010", "a colony improvement", "-2", {"0", "0", "0.2", "0", "0", "0", "0", "0", "0", "0"}},
    };
    // After the defence on line 1, technology 2 one field a line as the designers write it: its
    // name on line 2, its class id on line 3.
    const auto record = [](const char* classId, const char* category, const std::vector<const char*>& fields) {
        std::string text = std::string(kTechRecord) + "Item\n" + classId + "\n2\n1300\n10\n5\n5\n" + category +
                           "\n0\n0\n0\n0\n10\n1\n0\n0\n";
        for (const char* field : fields) text += std::string(field) + "\n";
        return text + "Text.\n";
    };
    // The words the technology file's build refuses the text with; empty when it builds.
    const auto refusal = [&](const std::string& text) -> std::string {
        SetUp();
        Input("Demo_TechList.inp", text);
        try {
            BuildInto("techs", [&](ResFile& file) { builder_.BuildTechData(file); });
        } catch (const BuildException& e) {
            return e.GetName();
        }
        std::filesystem::remove("techs");
        return {};
    };
    for (const Kind& due : kinds) {
        SCOPED_TRACE(due.classId);
        EXPECT_EQ(refusal(record(due.classId, due.category, due.fields)), "") << "its own class id";
        for (const Kind& read : kinds) {
            if (read.classId == due.classId) continue;
            SCOPED_TRACE(read.classId);
            const std::string words = std::string("Demo_TechList.inp, line 3, record 2: class id ") + read.classId +
                                      " is " + read.name + "'s, not " + due.name + "'s (category " + due.category +
                                      ", class id " + due.classId + ")";
            const std::string refused = refusal(record(read.classId, due.category, due.fields));
            EXPECT_NE(refused.find(words), std::string::npos) << refused;
        }
    }
    // A refinement lowers the costs of a ship system kind: an improvement has none.
    EXPECT_EQ(refusal(record("6001", "-1", kinds[0].fields)), "");
    const std::string refused = refusal(record("6010", "-1", kinds[9].fields));
    EXPECT_NE(refused.find("line 3, record 2: class id 6010 is a colony improvement's, not a refinement's (category -1, "
                           "class id 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009)"),
              std::string::npos)
        << refused;
}

TEST_F(TextBuilderTest, SpeciesOutsideTheAllowedValuesAreRefused) {
    // A preferred temperature of 50 is none of 10, 40, ... 160.
    Input("Demo_Species.inp", "1\nName\nDescription\n1\n50\n20\n1\n0\n0\n0\n0\n0\n0\n0\n0\n"
                              "0\n0\n0\n0\n0\n0\n0\n5\n5\n5\n5\n5\n1\n1\n1\n1\n1\n");
    EXPECT_THROW(BuildInto("game", [&](ResFile& file) { builder_.BuildGameData(file); }), BuildException);
    EXPECT_FALSE(std::filesystem::exists("game"));
}

// A string list the game cannot use is refused in words that say what to mend: a list id used
// twice (the second would hide the first), a count that is not the number of strings that
// follow before the next record or the end of the input, a number field holding letters.
TEST_F(TextBuilderTest, StringListsThatCannotBeUsedAreRefusedInTheirOwnWords) {
    const struct {
        const char* input;
        std::string text;
        const char* words;
    } cases[] = {
        {"Strings.inp", "103\n1\nFirst\n103\n1\nSecond\n",
         "Strings.inp, line 4, record 2: string list id 103 used twice: first at in/Strings.inp, line 1 (field 1"},
        // Across inputs too: "Strings.inp" holds 103 and 107.
        {"TalName.str", "107\t@ list id\n1\nGovernor\n",
         "TalName.str, line 1, record 1: string list id 107 used twice: first at in/Strings.inp, line 6 "
         "(field 1 of the record: list id)"},
        // One more than the strings: before the next list, and before the end after a last comment.
        {"Strings.inp", "103\n2\nFirst\n107\n1\n: \n", "Strings.inp, line 2, record 1: string list 103 count 2, but 1 string follows it"},
        {"Strings.inp", "103\t@ list id\n3\t@ count\nFirst\t@ 0\nSecond\t@ 1\n",
         "Strings.inp, line 2, record 1: string list 103 count 3, but 2 strings follow it (field 2 of the record: count)"},
        // One fewer.
        {"Strings.inp", "103\n1\nFirst\nSecond\n107\n1\n: \n", "line 2, record 1: string list 103 count 1, but 2 strings follow it"},
        {"StarName.str", "2\nSol\nVega\nAltair\n", "StarName.str, line 1, record 1: string list 1000 count 2, but 3 strings follow it"},
        {"PDesHlp.str", "3\nCancel.\nSave.\n", "PDesHlp.str, line 1, record 1: string list 3500 count 3, but 2 strings follow it"},
        // A number field holding letters names its text and the field.
        {"Strings.inp", "103\t@ list id\n2x\t@ count\nFirst\nSecond\n",
         "Strings.inp, line 2, record 1: \"2x\" is not a number (field 2 of the record: count)"},
        {"Hulls.inp", "2000\t@ hull id\n4o\t@ structure\n30\t@ capacity\n",
         "Hulls.inp, line 2, record 1: \"4o\" is not a number (field 2 of the record: structure)"},
        {"Hulls.inp", "2000\t4o\t30\n", "Hulls.inp, line 1, record 1: \"4o\" is not a number (field 2 of the record)"},
        // An empty field is named on its own line, not on the line of the comment before it.
        {"Hulls.inp", "2000\t@ hull id\n\t@ structure\n30\t@ capacity\n",
         "Hulls.inp, line 2, record 1: \"\" is not a number (field 2 of the record: structure)"},
        // A second hull of an id would hide the first from the game.
        {"Hulls.inp", "2000\n40\n30\n2001\n100\n60\n2000\n80\n80\n",
         "Hulls.inp, line 7, record 3: hull id 2000 used twice: first at in/Hulls.inp, line 1 (field 1 of the record)"},
        // What the input holds is shown whole: a NUL or a line break in it cuts nothing short.
        {"Hulls.inp", std::string("2000\t@ id\n4o\t@ s: Bad\0\0 data\x7f\n30\n", 33),
         "Hulls.inp, line 2, record 1: \"4o\" is not a number (field 2 of the record: s: Bad\\x00\\x00 data\\x7F)"},
        {"Hulls.inp", std::string("2000\t@ id\n4\0o\t@ structure\n30\n", 29),
         "Hulls.inp, line 2, record 1: \"4\\x00o\" is not a number (field 2 of the record: structure)"},
    };
    for (const auto& c : cases) {
        const std::string refusal = Refusal(c.input, c.text);
        EXPECT_NE(refusal.find(c.words), std::string::npos) << c.words << "\n refused as: " << refusal;
    }

    // Strings that look like a list's id and count do not mislead a count that is right.
    EXPECT_EQ(Refusal("Strings.inp", "103\n2\n10\n20\n107\n1\n: \n"), "");
}

const StringListId kBuildListNames{103, 2, "build list names"};
const StringListId kOfficerPosts{15050, 1, "officer posts"};

// The lists the game reads are named to the builder; data without one, or with fewer strings than
// the game reads, is refused naming the list, its reader and where it stands.
TEST_F(TextBuilderTest, AListTheGameReadsMustBeThereWithEveryEntryItReads) {
    const std::vector<const StringListId*> needed = {&kBuildListNames, &kOfficerPosts};
    const struct {
        const char* input;
        const char* text;
        const char* message;
        const char* words;
    } cases[] = {
        {"TalName.str", "15051\n1\nGovernor\n", TextBuilder::kMissingList,
         "string list 15050, which the game reads (officer posts), is in none of the inputs in in"},
        {"Strings.inp", "107\n1\n: \n103\t@ names\n1\nFirst\n", TextBuilder::kShortList,
         "in/Strings.inp, line 4: string list 103 holds 1 string; the game reads 2 (build list names)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        SetUp();
        TextBuilder builder("in", needed);
        BuildInto("built", [&](ResFile& file) { builder.BuildStringData(file); });
        std::filesystem::remove("built");
        Input(c.input, c.text);
        try {
            BuildInto("built", [&](ResFile& file) { builder.BuildStringData(file); });
            ADD_FAILURE() << "accepted";
        } catch (const BuildException& e) {
            EXPECT_STREQ(e.GetMessage(), c.message);
            EXPECT_EQ(e.GetName(), c.words);
        }
        EXPECT_FALSE(std::filesystem::exists("built"));
    }
}

// A design of a hull kind the hull file lacks is refused naming the hull id and both files.
TEST_F(TextBuilderTest, ADesignOfAHullTheHullFileLacksNamesTheHullAndBothFiles) {
    std::filesystem::create_directories("Data");
    BuildInto("Data/HullData", [&](ResFile& file) { builder_.BuildHullData(file); });
    BuildInto("Data/Demo_TechData", [&](ResFile& file) { builder_.BuildTechData(file); });
    HullRes hulls;
    Techres techs;
    // Name, second name, finished, option, crew level, experience, serial, id, slot, hull kind,
    // no systems: hull kind 1 is in the hull file, hull kind 3 is not.
    const auto design = [](const char* hullKind) {
        return std::string("Scout\t@ name\n\t@ second name\n1\n2\n0\n0\n-1\n0\n0\n") + hullKind +
               "\t@ hull kind\n0\t@ systems\n";
    };
    Input("Demo_Ships.inp", design("1"));
    BuildInto("ships", [&](ResFile& file) { builder_.BuildShipData(file); });
    EXPECT_TRUE(std::filesystem::exists("ships"));
    std::filesystem::remove("ships");

    Input("Demo_Ships.inp", design("1") + design("3"));
    try {
        BuildInto("ships", [&](ResFile& file) { builder_.BuildShipData(file); });
        ADD_FAILURE() << "accepted";
    } catch (const BuildException& e) {
        EXPECT_NE(e.GetName().find("Demo_Ships.inp, line 21, record 2: ship hull kind 3: hull id 2003 is not in "
                                   "Data\\HullData, compiled from in/Hulls.inp (field 10 of the record: hull kind)"),
                  std::string::npos)
            << e.GetName();
    }
    EXPECT_FALSE(std::filesystem::exists("ships"));
}

}  // namespace
