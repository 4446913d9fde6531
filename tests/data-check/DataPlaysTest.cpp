// What the data compiler takes, the game plays: the shipped data/ with one field moved to an edge
// of what buildres takes is played by computer players (orvsim) that report nothing and research
// on; one step past the edge is refused on the field's line, naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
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
using edited::Outcome;

// A small game of computer players, long enough for every one of them to research with the
// shipped data.
const std::string kGame = " --seed 5 --sectors 24 --players 4 --humans 0 --speed 6";
constexpr int kTicks = 2400;

// The run folder "out" for orvsim: the game's own (its pictures and sounds) with the data files
// buildres made from "in".
void MakeRunFolder() {
    for (const auto& entry : fs::directory_iterator(ORV_RUN_DIR)) {
        const fs::path to = fs::path("out") / entry.path().filename();
        if (entry.path().filename() == "Data") {
            fs::create_directories(to);
            for (const auto& file : fs::directory_iterator(entry.path())) {
                if (!fs::exists(to / file.path().filename())) fs::copy_file(file.path(), to / file.path().filename());
            }
        } else if (!fs::exists(to)) {
            fs::create_directory_symlink(fs::absolute(entry.path()), to);
        }
    }
}

struct Played {
    Outcome run;
    int reports = -1;
    std::vector<int> known;  // technologies each computer player knows at the end
};

Played Play(int ticks) {
    Played played;
    played.run = edited::Run(std::string(ORV_ORVSIM) + kGame + " --ticks " + std::to_string(ticks) + " --data out");
    std::istringstream lines(played.run.said);
    const std::regex row(R"(^\d+ +computer .* +(\d+) +\d+ +\d+$)");
    const std::regex reports(R"(^reports: (\d+)$)");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, row)) played.known.push_back(std::stoi(match[1]));
        if (std::regex_match(line, match, reports)) played.reports = std::stoi(match[1]);
    }
    return played;
}

// Compiles "in" whole; when it is taken, plays it: nothing reported, every computer player knows
// more technologies at the end than at the start.
void ExpectPlays(const std::string& what) {
    const Outcome built = Buildres("texts");
    ASSERT_EQ(built.status, 0) << what << " was refused: " << built.said;
    MakeRunFolder();
    const Played start = Play(0);
    const Played end = Play(kTicks);
    EXPECT_EQ(end.run.status, 0) << end.run.said;
    EXPECT_EQ(end.reports, 0) << end.run.said;
    ASSERT_EQ(start.known.size(), 4u) << start.run.said;
    ASSERT_EQ(end.known.size(), start.known.size()) << end.run.said;
    for (size_t i = 0; i < start.known.size(); ++i) {
        EXPECT_GT(end.known[i], start.known[i]) << "computer player " << i << " researched nothing\n" << end.run.said;
    }
}

class DataPlaysTest : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(DataPlaysTest, TheShippedDataPlays) {
    CopyInputs();
    ExpectPlays("the shipped data");
}

// One field of one record: its n-th line holding the marker, `from` made `to`.
struct Change {
    const char* marker;
    int nth;
    const char* from;
    const char* to;
};

// Changes made to one input, the last the one at the edge; refused: the words after the last
// change's place, null when it is taken and must play.
struct Case {
    const char* input;
    std::vector<Change> changes;
    const char* refused;
};

void Check(const Case& c) {
    const Change& edge = c.changes.back();
    SCOPED_TRACE(std::string(c.input) + ": " + edge.marker + " " + std::to_string(edge.nth) + ": " + edge.from +
                 "-> " + edge.to);
    CopyInputs();
    int line = 0;
    for (const Change& change : c.changes) line = Edit(c.input, change.marker, change.nth, change.from, change.to);
    if (c.refused == nullptr) {
        ExpectPlays(std::string(edge.marker) + " " + edge.to);
        return;
    }
    const Outcome run = Buildres("texts");
    ExpectRefusedOnLine(run, c.input, line, c.refused);
}

// The categories the game reads are those the kinds of technology serve: each kind's first and
// last are taken and played, one past the whole range is refused where it is written.
TEST_F(DataPlaysTest, ATechnologysCategoryIsOneItsKindServesOrRefusedOnItsLine) {
    constexpr const char* kTechs = "Demo_TechList.inp";
    const Case cases[] = {
        // Research Academy, an improvement: -2 is the only one its kind serves.
        {kTechs, {{"@ category", 54, "-2\t", "0\t"}},
         "technology category 0, which no kind of technology serves (-2, -1, 1..23)"},
        {kTechs, {{"@ category", 54, "-2\t", "-3\t"}},
         "technology category -3, which no kind of technology serves (-2, -1, 1..23)"},
        {kTechs, {{"@ category", 49, "23\t", "24\t"}},
         "technology category 24, which no kind of technology serves (-2, -1, 1..23)"},
        // Installations and ship specials: 1 to 10.
        {kTechs, {{"@ category", 1, "1\t", "10\t"}}, nullptr},
        {kTechs, {{"@ category", 12, "10\t", "1\t"}}, nullptr},
        {kTechs, {{"@ category", 4, "3\t", "4\t"}}, nullptr},
        // Weapons: 15 to 19.
        {kTechs, {{"@ category", 27, "15\t", "19\t"}}, nullptr},
        {kTechs, {{"@ category", 39, "19\t", "15\t"}}, nullptr},
        // Shields: 20 and 21.
        {kTechs, {{"@ category", 40, "20\t", "21\t"}}, nullptr},
        {kTechs, {{"@ category", 43, "21\t", "20\t"}}, nullptr},
    };
    for (const Case& c : cases) Check(c);
}

// The base record's numbers and the hulls' at the edges of what the compiler takes play, and one
// past them is refused on the field's line.
TEST_F(DataPlaysTest, TechnologyAndHullNumbersAtTheirEdgesPlayOrAreRefusedOnTheirLine) {
    constexpr const char* kTechs = "Demo_TechList.inp";
    constexpr const char* kHulls = "Hulls.inp";
    const Case cases[] = {
        // Fusion Drive (18), an engine researched in play; Intelligence Bureau (55), an
        // improvement; Orbital Shipyard (5), an installation; Efficient Drives (51), a refinement.
        {kTechs, {{"@ research cost", 18, "80\t", "0\t"}}, nullptr},
        {kTechs, {{"@ research cost", 18, "80\t", "10000000\t"}}, nullptr},
        {kTechs, {{"@ research cost", 18, "80\t", "10000001\t"}}, "technology research cost 10000001 outside 0..10000000"},
        {kTechs, {{"@ money cost", 18, "12\t", "0\t"}}, nullptr},
        {kTechs, {{"@ money cost", 5, "50\t", "1000000\t"}}, nullptr},
        {kTechs, {{"@ money cost", 18, "12\t", "-1\t"}}, "technology cost -1 outside 0..1000000"},
        // Play builds improvements and installations at the rate of their build points.
        {kTechs, {{"@ build points", 55, "50\t", "0\t"}}, "technology build points 0 outside 1..1000000"},
        {kTechs, {{"@ build points", 5, "80\t", "0\t"}}, "technology build points 0 outside 1..1000000"},
        {kTechs, {{"@ build points", 18, "30\t", "0\t"}}, nullptr},
        {kTechs, {{"@ build points", 55, "50\t", "1000000\t"}}, nullptr},
        {kTechs, {{"@ build points", 55, "50\t", "1000001\t"}}, "technology build points 1000001 outside 0..1000000"},
        {kTechs, {{"@ structure of one unit", 18, "25\t", "0\t"}}, nullptr},
        {kTechs, {{"@ structure of one unit", 55, "50\t", "100000\t"}}, nullptr},
        {kTechs, {{"@ structure of one unit", 55, "50\t", "0\t"}}, "technology structure 0 outside 1..100000"},
        {kTechs, {{"@ hull space", 18, "8\t", "0\t"}}, nullptr},
        {kTechs, {{"@ hull space", 18, "8\t", "5000\t"}}, nullptr},
        {kTechs, {{"@ hull space", 18, "8\t", "5001\t"}}, "technology hull space 5001 outside 0..5000"},
        // Known from the start, so that it refines every engine.
        {kTechs, {{"@ research cost", 51, "300\t", "0\t"}, {"@ size reduction", 51, "10\t", "100\t"}}, nullptr},
        {kTechs, {{"@ research cost", 51, "300\t", "0\t"}, {"@ cost discount", 51, "20\t", "100\t"}}, nullptr},
        {kTechs, {{"@ cost discount", 51, "20\t", "101\t"}}, "technology cost discount 101 outside 0..100"},
        {kHulls, {{"@ structure", 1, "40\t", "1\t"}}, nullptr},
        {kHulls, {{"@ structure", 1, "40\t", "100000\t"}}, nullptr},
        {kHulls, {{"@ capacity", 1, "30\t", "1\t"}}, nullptr},
        {kHulls, {{"@ capacity", 6, "260\t", "5000\t"}}, nullptr},
        {kHulls, {{"@ capacity", 1, "30\t", "0\t"}}, "hull capacity 0 outside 1..5000"},
    };
    for (const Case& c : cases) Check(c);
}

// A refinement's class id is the only word on which kind it refines: given another kind's, it is
// refused on that line, never built, nor refused further down in the other kind's words.
TEST_F(DataPlaysTest, EveryRefinementWithEveryOtherClassIdIsRefusedOnItsClassIdLine) {
    const struct {
        int record;
        int classId;
    } refinements[] = {{50, 6005}, {51, 6002}, {52, 6006}, {53, 6009}};
    for (const auto& refinement : refinements) {
        for (int other = 6001; other <= 6010; ++other) {
            if (other == refinement.classId) continue;
            SCOPED_TRACE(std::to_string(refinement.record) + " given " + std::to_string(other));
            CopyInputs();
            const int line = Edit("Demo_TechList.inp", "@ class id", refinement.record,
                                  std::to_string(refinement.classId) + "\t", std::to_string(other) + "\t");
            const Outcome run = Buildres("texts");
            EXPECT_EQ(run.status, 1) << run.said;
            const std::string words = "Demo_TechList.inp, line " + std::to_string(line) + ", record " +
                                      std::to_string(refinement.record) + ": class id " + std::to_string(other) + " is ";
            EXPECT_NE(run.said.find(words), std::string::npos) << run.said;
        }
    }
}

// A game in which one player is at war with the others, so battles come: it ends with no report,
// battles were fought, and none ran past the limit.
void ExpectBattlesPlay(const std::vector<Change>& changes) {
    CopyInputs();
    for (const Change& change : changes) Edit("Demo_TechList.inp", change.marker, change.nth, change.from, change.to);
    const Outcome built = Buildres("texts");
    ASSERT_EQ(built.status, 0) << built.said;
    MakeRunFolder();
    const Outcome run = edited::Run(std::string(ORV_BATTLESOAK) +
                                    " --seed 3 --players 4 --sectors 24 --humans 1 --ticks 20000 --limit 20000 --data out");
    EXPECT_EQ(run.status, 0) << run.said;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.said, match, std::regex(R"(battles shown (\d+) .* reports (\d+) )"))) << run.said;
    EXPECT_GT(std::stoi(match[1]), 0) << run.said;
    EXPECT_EQ(std::stoi(match[2]), 0) << run.said;
    EXPECT_EQ(run.said.find("OVER THE LIMIT"), std::string::npos) << run.said;
}

// The components the players start with (Laser Cannon, Ion Drive, Alloy Plating) and those made
// known from the start (Targeting Computer, Point Jammers) fight with every field at the low edge
// the compiler takes, then at the high one; the edges do not hide one another's faults, so each
// set shares one game.
TEST_F(DataPlaysTest, ComponentFieldsAtTheirEdgesFightBattlesThatEnd) {
    const std::vector<Change> known = {{"@ research cost", 21, "40\t", "0\t"}, {"@ research cost", 24, "50\t", "0\t"}};
    std::vector<Change> low = known;
    low.insert(low.end(), {
                              {"@ damage below 200", 1, "8\t", "-32768\t"},
                              {"@ damage below 400", 1, "6\t", "-32768\t"},
                              {"@ accuracy", 1, "10\t", "0\t"},
                              {"@ reload time", 1, "10\t", "0\t"},
                              {"@ shot speed", 1, "26\t", "1\t"},
                              {"@ homing", 1, "-1\t", "-128\t"},
                              {"@ point defence", 1, "0\t", "-128\t"},
                              {"@ speed (int32)", 1, "2\t", "0\t"},
                              {"@ maneuver", 1, "0\t", "-32768\t"},
                              {"@ attack bonus", 1, "10\t", "-32768\t"},
                              {"@ target count", 1, "2\t", "0\t"},
                              {"@ defence (int32)", 1, "10\t", "-2147483648\t"},
                              {"@ structure factor", 1, "1.0\t", "0.000001\t"},
                          });
    std::vector<Change> high = known;
    high.insert(high.end(), {
                               {"@ damage below 200", 1, "8\t", "32767\t"},
                               {"@ damage below 400", 1, "6\t", "32767\t"},
                               {"@ damage below 600", 1, "0\t", "32767\t"},
                               {"@ damage below 900", 1, "0\t", "32767\t"},
                               {"@ accuracy", 1, "10\t", "255\t"},
                               {"@ reload time", 1, "10\t", "10000\t"},
                               {"@ shot speed", 1, "26\t", "1000\t"},
                               {"@ homing", 1, "-1\t", "127\t"},
                               {"@ point defence", 1, "0\t", "127\t"},
                               {"@ speed (int32)", 1, "2\t", "1000\t"},
                               {"@ maneuver", 1, "0\t", "32767\t"},
                               {"@ attack bonus", 1, "10\t", "32767\t"},
                               {"@ target count", 1, "2\t", "100\t"},
                               {"@ defence (int32)", 1, "10\t", "2147483647\t"},
                               {"@ structure factor", 1, "1.0\t", "100\t"},
                           });
    {
        SCOPED_TRACE("the low edges");
        ExpectBattlesPlay(low);
    }
    {
        SCOPED_TRACE("the high edges");
        ExpectBattlesPlay(high);
    }
}

// One past the edges, and a fighter's weapon that is no weapon, are refused on their line.
TEST_F(DataPlaysTest, ComponentFieldsPastTheirEdgesAreRefusedOnTheirLine) {
    constexpr const char* kTechs = "Demo_TechList.inp";
    const Case cases[] = {
        {kTechs, {{"@ reload time", 1, "10\t", "-1\t"}}, "technology weapon reload time -1 outside 0..10000"},
        {kTechs, {{"@ shot speed", 1, "26\t", "0\t"}}, "technology weapon shot speed 0 outside 1..1000"},
        {kTechs, {{"@ shot speed", 1, "26\t", "1001\t"}}, "technology weapon shot speed 1001 outside 1..1000"},
        {kTechs, {{"@ target count", 1, "2\t", "101\t"}}, "technology fire control target count 101 outside 0..100"},
        {kTechs, {{"@ speed (int32)", 1, "2\t", "1001\t"}}, "technology engine speed 1001 outside 0..1000"},
        {kTechs, {{"@ structure factor", 1, "1.0\t", "0\t"}}, "armour structure factor 0: more than 0 and at most 100"},
        // Research Academy yielding nothing, refused where its yields end (the last change keeps
        // that line as it is, to name it).
        {kTechs,
         {{"@ research yield per population", 1, "2.0\t", "0\t"},
          {"@ research flat yield", 1, "20.0\t", "0\t"},
          {"@ population flat yield", 1, "0\t", "0\t"}},
         "improvement yields all 0: it must yield something"},
        // A number past its field's type would be taken as another: a homing of 128 as -128.
        {kTechs, {{"@ homing", 1, "-1\t", "128\t"}}, "number 128 outside -128..127, the field's width"},
        {kTechs, {{"@ point defence", 1, "0\t", "-129\t"}}, "number -129 outside -128..127, the field's width"},
        {kTechs, {{"@ accuracy", 1, "10\t", "-1\t"}}, "number -1 outside 0..255, the field's width"},
        {kTechs, {{"@ maneuver", 1, "0\t", "32768\t"}}, "number 32768 outside -32768..32767, the field's width"},
        {kTechs, {{"@ damage below 200", 1, "8\t", "32768\t"}}, "number 32768 outside -32768..32767, the field's width"},
        {kTechs, {{"@ attack bonus", 1, "10\t", "65535\t"}}, "number 65535 outside -32768..32767, the field's width"},
        // Interceptor Wing: its weapons fire as weapons' records say.
        {kTechs, {{"@ weapon 1", 1, "27\t", "17\t"}}, "fighter weapon 17, which is no weapon (class id 6002, not 6005)"},
        {kTechs, {{"@ weapon 2", 1, "0\t", "46\t"}}, "fighter weapon 46, which is no weapon (class id 6008, not 6005)"},
        {kTechs, {{"@ weapon 1", 1, "27\t", "64\t"}}, "fighter weapon 64, which none of the technologies is"},
    };
    for (const Case& c : cases) Check(c);
}

// The peaceful fields of what colonies build: an installation's value (Orbital Shipyard, its
// build rate) and an improvement's yields (Research Academy) at the edges the compiler takes are
// played; one past them is refused on its line.
TEST_F(DataPlaysTest, InstallationValueAndImprovementYieldsAtTheirEdgesPlayOrAreRefusedOnTheirLine) {
    constexpr const char* kTechs = "Demo_TechList.inp";
    const Case cases[] = {
        {kTechs, {{"@ value (int32)", 5, "1\t", "0\t"}}, nullptr},
        {kTechs, {{"@ value (int32)", 5, "1\t", "10000\t"}}, nullptr},
        {kTechs, {{"@ value (int32)", 5, "1\t", "10001\t"}}, "technology installation value 10001 outside 0..10000"},
        {kTechs,
         {{"@ money yield per population", 1, "0\t", "10000\t"},
          {"@ money flat yield", 1, "0\t", "10000\t"},
          {"@ research yield per population", 1, "2.0\t", "10000\t"},
          {"@ research flat yield", 1, "20.0\t", "10000\t"},
          {"@ production yield per population", 1, "0\t", "10000\t"},
          {"@ production flat yield", 1, "0\t", "10000\t"},
          {"@ population yield per population", 1, "0\t", "10000\t"},
          {"@ population flat yield", 1, "0\t", "10000\t"}},
         nullptr},
        {kTechs, {{"@ research flat yield", 1, "20.0\t", "10001\t"}}, "improvement yield 10001 outside 0..10000"},
    };
    for (const Case& c : cases) Check(c);
}

}  // namespace
