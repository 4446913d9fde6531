// The data compiler checks what the data name: the shipped data/ with one line changed, compiled by
// buildres itself (every floor linked, so the lists the code declares are the game's), is refused
// naming the input, the line that holds the value, and the value as it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "data-check/EditedInputs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using edited::Buildres;
using edited::CopyInputs;
using edited::Edit;
using edited::ExpectRefusedOnLine;
using edited::Lines;
using edited::Outcome;
using edited::WriteLines;

class DataReferencesTest : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(DataReferencesTest, TheShippedDataCompiles) {
    CopyInputs();
    const Outcome run = Buildres("texts");
    EXPECT_EQ(run.status, 0) << run.said;
}

TEST_F(DataReferencesTest, AValueNamingNothingOrUsedTwiceIsRefusedOnItsLineAsWritten) {
    const struct {
        const char* input;
        const char* marker;  // the line edited: its n-th holding this
        int nth;
        const char* from;
        const char* to;
        const char* operations;
        const char* refused;  // what the refusal says after the line's place
    } cases[] = {
        // A byte field's -1 is no byte: it is refused as written, not read as 255.
        {"Demo_Species.inp", "@ picture: portrait number", 1, "1\t", "-1\t", "gamedata",
         "number -1 outside 0..255, the field's width"},
        {"Demo_Species.inp", "@ race id", 1, "1\t", "-1\t", "gamedata", "number -1 outside 0..255, the field's width"},
        {"Demo_Species.inp", "@ race id", 1, "1\t", "255\t", "gamedata", "species race id 255 outside 1..254"},
        {"Demo_Species.inp", "@ race id", 3, "3\t", "2\t", "gamedata", "race id 2 used twice: first at "},
        {"Demo_Species.inp", "@ preferred temperature", 2, "130\t", "135\t", "gamedata",
         "species preferred temperature 135, which is none of the allowed"},
        // A prerequisite naming no technology leaves its technology out of reach for ever.
        {"Demo_TechList.inp", "@ prerequisite 1", 20, "19\t", "256\t", "techdata",
         "technology 256, which none of the technologies is"},
        {"Demo_TechList.inp", "@ prerequisite 4", 1, "0\t", "-1\t", "techdata",
         "technology -1, which none of the technologies is"},
        // Technology n is the n-th by number: a number out of the run would shift every one after it.
        {"Demo_TechList.inp", "@ number", 26, "26\t", "256\t", "techdata", "technology number 256 outside 1.."},
        {"Demo_TechList.inp", "@ number", 2, "2\t", "1\t", "techdata", "technology number 1 used twice: first at "},
        // A technology record of another kind's class is refused on its class id's line, by that class,
        // in both files that read it.
        {"Demo_TechList.inp", "@ class id", 3, "6009\t", "7105\t", "techdata",
         "class id 7105 is a species', no technology's (6001..6010)"},
        {"Demo_TechList.inp", "@ class id", 3, "6009\t", "7105\t", "strdata",
         "class id 7105 is a species', no technology's (6001..6010)"},
        {"Demo_Ships.inp", "@ technology number", 1, "13\t", "256\t", "hulldata techdata shipdata",
         "ship system technology 256, which the data holds no component of"},
        {"Demo_Ships.inp", "@ hull kind", 2, "1\t", "7\t", "hulldata techdata shipdata", "ship hull kind 7, which no ship has"},
        // A premade design's damage is bounded by what its units hold, not cut to it as a save's is.
        {"Demo_Ships.inp", "@ damage", 1, "0\t", "2147483648\t", "hulldata techdata shipdata",
         "ship system damage 2147483648 outside 0.."},
        {"Demo_Ships.inp", "@ damage", 2, "0\t", "1e20\t", "hulldata techdata shipdata", "\"1e20\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + ": " + c.marker + " " + c.from + "-> " + c.to);
        CopyInputs();
        const int line = Edit(c.input, c.marker, c.nth, c.from, c.to);
        const Outcome run = Buildres(c.operations);
        ExpectRefusedOnLine(run, c.input, line, c.refused);
    }
}

// A technology that needs itself, or technologies that need each other, can never be researched by
// anyone: the ring is refused naming each of its technologies and the line of each need.
TEST_F(DataReferencesTest, TechnologiesThatNeedEachOtherAreRefusedNamingEachNeedAndItsLine) {
    struct Need {
        int technology;
        int needs;  // what its fourth prerequisite becomes
    };
    const struct {
        const char* what;
        std::vector<Need> needs;  // technologies that needed nothing, in the ring's order from its lowest
    } cases[] = {
        {"one that needs itself", {{5, 5}}},
        {"two", {{1, 2}, {2, 1}}},
        {"three", {{13, 18}, {18, 17}, {17, 13}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyInputs();
        std::string needs;
        for (const Need& need : c.needs) {
            const int line = Edit("Demo_TechList.inp", "@ prerequisite 4", need.technology, "0\t",
                                  std::to_string(need.needs) + "\t");
            needs += (needs.empty() ? "Demo_TechList\\.inp, line " : "; line ") + std::to_string(line) +
                     ": technology " + std::to_string(need.technology) + " \\([^)]+\\) needs " +
                     (need.needs == need.technology ? std::string("itself") : std::to_string(need.needs));
        }
        const Outcome run = Buildres("techdata");
        EXPECT_EQ(run.status, 1) << run.said;
        EXPECT_FALSE(fs::exists("out")) << "nothing is left of the run";
        const std::regex refusal("buildres: Technologies that need each other can never be researched: in/" + needs +
                                 "\n");
        EXPECT_TRUE(std::regex_search(run.said, refusal)) << run.said;
    }
}

// Each caption of a layout is a read of a list by the code: the list is in the data, holds the
// entry, and the code declares it (a list no code reads is text nobody keeps up).
TEST_F(DataReferencesTest, ALayoutsCaptionNamingAnEntryTheCodeDoesNotReadIsRefused) {
    const struct {
        const char* from;
        const char* to;
        bool spare;  // the waiting room's list given a string past those its code declares
        const char* refused;
    } cases[] = {
        {"44700\t11", "44799\t11", false, "list 44799 entry 11: the string data has no list 44799"},
        {"44700\t11", "44700\t149", false, "list 44700 entry 149: list 44700 holds "},
        // The texts of technology 1: in the data, read by no declaration.
        {"44700\t11", "100001\t1", false, "list 100001 entry 1: no code declares list 100001"},
        // In the data, but past what the code reads: no one keeps that text up.
        {"44700\t11", "44700\t12", true, "list 44700 entry 12: the code declares 12 entries of list 44700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        CopyInputs();
        if (c.spare) {
            std::vector<std::string> lines = Lines("in/Strings.inp");
            const auto list = std::find(lines.begin(), lines.end(), "44700\t@ list id");
            ASSERT_TRUE(list != lines.end() && list + 1 != lines.end());
            const int count = std::stoi(*(list + 1));
            *(list + 1) = std::to_string(count + 1);
            lines.insert(list + 2 + count, "Spare");
            WriteLines("in/Strings.inp", lines);
        }
        const int line = Edit("views/WaitWin.lay", "Button\t44727", 1, c.from, c.to);
        const Outcome run = Buildres("strdata viewdata");
        EXPECT_EQ(run.status, 1) << run.said;
        EXPECT_NE(run.said.find("WaitWin.lay:" + std::to_string(line) + ": " + c.refused), std::string::npos) << run.said;
    }
}

// buildres hands the data compiler the lists its code declares: data without the confirmation
// dialog's texts would compile, and the questions before Scrap, Dismiss and Abandon open nothing.
TEST_F(DataReferencesTest, DataWithoutAListTheCodeDeclaresIsRefusedByBuildres) {
    CopyInputs();
    std::vector<std::string> lines = Lines("in/Strings.inp");
    size_t start = 0;
    while (start < lines.size() && lines[start].rfind("37500\t", 0) != 0) ++start;
    ASSERT_LT(start + 1, lines.size());
    lines.erase(lines.begin() + static_cast<long>(start),
                lines.begin() + static_cast<long>(start + 2 + std::stoul(lines[start + 1])));
    WriteLines("in/Strings.inp", lines);
    const Outcome run = Buildres("strdata");
    EXPECT_EQ(run.status, 1) << run.said;
    EXPECT_NE(run.said.find("string list 37500, which the game reads (confirmation dialog"), std::string::npos)
        << run.said;
}

}  // namespace
