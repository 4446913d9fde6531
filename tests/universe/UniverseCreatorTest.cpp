// A new galaxy from a seed: positions, kinds, names, planets, the wormhole tree and home planets
// are the same run after run, and so is the trace of draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "empire/Human.h"
#include "foundation/Geometry.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "support/GameWorld.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/UniverseCreator.h"
#include "universe/Wormhole.h"

namespace {

std::string Text(const StringC& text) { return std::string(text.Chars()); }

// Everything creation decides, one line per object.
std::string Describe(const Universe& universe) {
    // Sectors go by index, planets by list order and wormholes by index, so a change in the order
    // of creation alters the text as much as a changed value does.
    std::ostringstream out;
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        const Sector& sector = *universe.GetSector(i);
        const Star& star = sector.GetStar();
        out << "sector " << i << " at " << sector.GetMapPosition().x << "," << sector.GetMapPosition().y << " kind "
            << star.GetKind() << " star " << Text(star.GetName()) << "\n";
        for (const Planet* planet = sector.GetFirstPlanet(); planet; planet = planet->GetNext()) {
            out << "  planet " << Text(planet->GetName()) << " orbit " << planet->GetOrbitNumber() << " radius "
                << planet->GetOrbitRadius() << " temp " << planet->GetTemperature() << " size "
                << planet->GetSizeKind() << " quality " << planet->GetQuality() << " moons "
                << planet->GetMoonCount() << " atmosphere " << planet->GetAtmosphere() << " minerals "
                << planet->GetMinerals() << " picture " << planet->GetPicture() << "\n";
        }
        for (int32_t w = 0; w < sector.GetWormholeCount(); ++w) {
            const Wormhole& wormhole = *sector.GetWormhole(w);
            // A wormhole without a twin is printed as leading to -1, so a missing link shows up in
            // the comparison instead of dereferencing null.
            out << "  wormhole " << w << " to " << (wormhole.GetTwinSector() ? wormhole.GetTwinSector()->GetIndex() : -1)
                << " at " << wormhole.GetPosition().x << "," << wormhole.GetPosition().y << " "
                << Text(wormhole.GetName()) << "\n";
        }
    }
    return out.str();
}

// The draw trace without source paths and line numbers, which move with every edit: the file
// name, the draw number and the value.
std::string ReadTrace() {
    // The name is relative, so the trace is read from the working directory. If the file cannot be
    // opened the loop does not run and the result is empty, which the caller asserts against.
    std::ifstream in("OrvError.txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // The text before the first tab is the source path, and everything up to its last slash of
        // either kind is dropped. With no slash, find_last_of gives npos, npos + 1 wraps to 0, and
        // the whole name is kept.
        std::string file = line.substr(0, line.find('\t'));
        file = file.substr(file.find_last_of("/\\") + 1);
        // Adding 1 steps over the tab, so the rest starts at "#: ". A line without the marker is
        // kept whole, again because npos + 1 is 0.
        std::string rest = line.substr(line.find("\t#: ") + 1);
        out << file << "\t" << rest << "\n";
    }
    return out.str();
}

// Binary mode keeps line endings as they are on disk, so the comparison is byte for byte. A file
// that cannot be opened gives an empty string, which CompareWithGolden takes as missing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Golden files are rewritten only on purpose: ORV_REGENERATE_GOLDEN=1.
void CompareWithGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(ORV_TEST_DATA_DIR) + "/" + name;
    // Only the presence of the variable counts, not its value. Such a run writes the file and
    // returns without comparing anything.
    if (std::getenv("ORV_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = ReadFile(path);
    // A fatal assertion leaves only this helper, so the test that called it goes on to its next
    // statement.
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path;
    EXPECT_EQ(actual, expected) << name;
}

// gtest builds a new fixture object for each test, so every test here starts with its own world_.
class UniverseCreatorTest : public ::testing::Test {
protected:
    testworld::GameWorld world_;
};

}  // namespace

TEST_F(UniverseCreatorTest, SeededGameMatchesTheGoldenGalaxyAndTrace) {
    // Plays through one complete set-up and hands back two texts, the galaxy and the players'
    // homes. Counters are reset and the logs reopened first, and the Game is local and destroyed
    // on return, so a second call starts from the same state as the first.
    auto newGame = [](std::string& galaxy, std::string& homes) {
        ResetGameCounters();
        OpenLogFiles();
        // The old setting is kept and put back after set-up, so that switching warnings on does
        // not leak into other tests.
        const bool warnings = WarningReportsEnabled();
        SetWarningReportsEnabled(true);
        Game game;
        GameSetup setup;
        setup.seed = 20251;
        setup.sectorCount = 9;
        // This is an index, not a count: slots 0, 1 and 2 make three players, which is why the
        // loop below runs with <=.
        setup.lastPlayerIndex = 2;
        setup.humanCount = 1;
        for (int32_t i = 0; i <= setup.lastPlayerIndex; ++i) {
            Racetmpl race;
            // The races differ on purpose: players 0, 1 and 2 get atmosphere flags 0, 1 and 2, and
            // preferred temperatures 160, 160 and 40.
            race.SetAtmosphereFlag(i % 4, 1);
            race.SetPreferredTemperature(i == 2 ? 40 : 160);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
        game.SetUpNewGame(setup);
        SetWarningReportsEnabled(warnings);
        CloseLogFiles();
        galaxy = Describe(game.GetUniverse());
        std::ostringstream out;
        for (int32_t i = 0; i < game.GetPlayerCount(); ++i) {
            const player& owner = *game.GetPlayer(i);
            out << "player " << i << (owner.IsHuman() ? " human" : " computer") << " fleets " << owner.CountFleets();
            // Fleets are listed in the owner's own list order, so that order is part of the golden
            // text.
            for (const Fleet* fleet = owner.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
                out << " [" << Text(fleet->GetName()) << "]";
            }
            out << "\n";
        }
        const UniverseObject* selected = game.GetUniverse().GetSelectedObject();
        out << "selected " << (selected ? Text(selected->GetName()) : "none") << "\n";
        out << "current " << (game.GetUniverse().GetCurrentSector() ? game.GetUniverse().GetCurrentSector()->GetIndex() : -1)
            << "\n";
        homes = out.str();
    };
    std::string galaxy;
    std::string homes;
    newGame(galaxy, homes);
    // The trace has to be read here, because the second run further down writes to the same
    // OrvError.txt.
    const std::string trace = ReadTrace();
    ASSERT_FALSE(trace.empty());
    // Results and draws are kept in separate files. If only the draws differ, the sequence of
    // random numbers changed without changing the galaxy.
    CompareWithGolden("galaxy-20251-9.txt", galaxy + homes);
    CompareWithGolden("galaxy-20251-9-draws.txt", trace);

    // The same game again draws exactly the same, line numbers included.
    const std::string fullTrace = ReadFile("OrvError.txt");
    std::string again;
    std::string homesAgain;
    newGame(again, homesAgain);
    EXPECT_EQ(again, galaxy);
    EXPECT_EQ(homesAgain, homes);
    // Both runs come from the same build, so paths and line numbers agree and the raw file can be
    // compared without ReadTrace's trimming.
    EXPECT_EQ(ReadFile("OrvError.txt"), fullTrace);
}

TEST_F(UniverseCreatorTest, EveryGalaxyKeepsTheRulesOfCreation) {
    struct Case {
        int32_t seed;
        int32_t count;
    };
    // The counts go from a single link to a crowded map. Between 20 and 430 a perfect grid with
    // steps of 30 holds 14 by 14 = 196 stars, so 100 randomly placed ones already fill over half
    // of that.
    const Case cases[] = {{1, 2}, {7, 3}, {99, 16}, {4242, 40}, {31337, 100}, {-5, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " count " << c.count);
        Universe universe;
        // The universe is made current before creation runs, and the pointer is cleared at the end
        // of the round because the universe is a local that dies there. Clearing the reports makes
        // the assert count below belong to this case alone.
        SetCurrentUniverse(&universe);
        ClearRecentReports();
        UniverseCreator::Create(universe, c.seed, c.count);
        ASSERT_EQ(universe.GetSectorCount(), c.count);
        std::set<std::string> names;
        int32_t wormholes = 0;
        for (int32_t i = 0; i < c.count; ++i) {
            const Sector& sector = *universe.GetSector(i);
            const Point& p = sector.GetMapPosition();
            EXPECT_TRUE(p.x >= 20 && p.x <= 430 && p.y >= 20 && p.y <= 430);
            for (int32_t j = 0; j < i; ++j) {
                const Point& q = universe.GetSector(j)->GetMapPosition();
                // Two boxes overlap only when both axes are closer than 30. Stars at the same
                // height but exactly 30 apart in x are allowed.
                EXPECT_FALSE(std::abs(p.x - q.x) < 30 && std::abs(p.y - q.y) < 30) << i << " overlaps " << j;
            }
            names.insert(Text(sector.GetStar().GetName()));
            EXPECT_GE(sector.CountPlanets(), 2);
            EXPECT_LE(sector.CountPlanets(), 6);
            bool nonGiant = false;
            for (const Planet* planet = sector.GetFirstPlanet(); planet; planet = planet->GetNext()) {
                nonGiant = nonGiant || planet->GetAtmosphere() != Planet::kGiantAtmosphere;
                // Comparing the two conditions for equality checks both directions: a giant
                // atmosphere needs the giant size, and the giant size needs a giant atmosphere.
                EXPECT_EQ(planet->GetAtmosphere() == Planet::kGiantAtmosphere, planet->GetSizeKind() == Planet::kGiantSize);
            }
            // A system made only of giants would fail here, whatever its number of planets.
            EXPECT_TRUE(nonGiant);
            for (int32_t w = 0; w < sector.GetWormholeCount(); ++w) {
                const Wormhole& wormhole = *sector.GetWormhole(w);
                ASSERT_NE(wormhole.GetTwinSector(), nullptr);
                EXPECT_EQ(wormhole.GetTwin()->GetTwin(), &wormhole);
                const double distance = GetDistance(wormhole.GetPosition(), Sector::kStarPosition);
                // Positions are whole numbers. Cutting off less than 1 on each axis moves the
                // point by less than the square root of 2, about 1.41, so a tolerance of 1.5
                // covers it.
                EXPECT_NEAR(distance, 200.0, 1.5);
                ++wormholes;
            }
        }
        // The set drops repeats, so its size equals the sector count only if no two stars share a
        // name.
        EXPECT_EQ(static_cast<int32_t>(names.size()), c.count);
        // A tree: every pair of sectors joined by exactly one chain of wormholes.
        EXPECT_EQ(wormholes, 2 * (c.count - 1));
        Universe::Path path{};
        universe.FindRoute(*universe.GetSector(0), *universe.GetSector(c.count - 1), path);
        EXPECT_EQ(path[0], 0);
        // The count is taken after the route search, so an assert reported by FindRoute fails the
        // case as well.
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        SetCurrentUniverse(nullptr);
    }
}

TEST_F(UniverseCreatorTest, TwoSectorsShareOneWormholePairFacingEachOther) {
    Universe universe;
    UniverseCreator::Create(universe, 77, 2);
    for (int32_t i = 0; i < 2; ++i) {
        const Sector& sector = *universe.GetSector(i);
        const Sector& other = *universe.GetSector(1 - i);
        ASSERT_EQ(sector.GetWormholeCount(), 1);
        const Wormhole& wormhole = *sector.GetWormhole(0);
        EXPECT_EQ(wormhole.GetTwinSector(), &other);
        EXPECT_EQ(Text(wormhole.GetName()), "Wormhole to " + Text(other.GetStar().GetName()));
        // The wormhole points the way the other system lies on the map.
        const double mapAngle = GetAngle(sector.GetMapPosition(), other.GetMapPosition());
        const double viewAngle = GetAngle(Sector::kStarPosition, wormhole.GetPosition());
        // The remainder folds the difference into -180 to 180, so 359.6 against 0.2 counts as 0.4
        // apart, not 359.4. Truncated coordinates can turn the direction by about 0.4 degrees at a
        // distance of 200, hence the tolerance of 1.
        EXPECT_NEAR(std::remainder(mapAngle - viewAngle, 360.0), 0.0, 1.0);
    }
}

TEST_F(UniverseCreatorTest, KindsRestartTheSequenceOfThePositions) {
    // The first two values of the sequence, as the first position and as the first kind.
    SeedRandom(5150);
    // x and y are drawn in separate statements to fix their order. As two arguments of one call
    // their order of evaluation would be left to the compiler.
    const int32_t x = Roll(450);
    const int32_t y = Roll(450);
    // Seeding again makes the kind use the very value that x came from, which is what creation is
    // expected to do between placing stars and choosing kinds.
    SeedRandom(5150);
    const int32_t kind = Roll(7);
    // Creation draws again for a star outside 20 to 430, and then x and y would no longer be the
    // first star's position.
    ASSERT_TRUE(x >= 20 && x <= 430 && y >= 20 && y <= 430) << "pick a seed whose first star is not redrawn";
    Universe universe;
    UniverseCreator::Create(universe, 5150, 4);
    EXPECT_EQ(universe.GetSector(0)->GetMapPosition(), Point(x, y));
    EXPECT_EQ(universe.GetSector(0)->GetStar().GetKind(), kind);
}

TEST(SectorPairTest, EqualDistancesSortByFirstThenSecond) {
    using Pair = UniverseCreator::SectorPair;
    const Pair a{0, 5, 40};
    const Pair b{1, 2, 40};
    const Pair c{1, 3, 40};
    const Pair d{0, 1, 41};
    EXPECT_EQ(UniverseCreator::CompareSectorPairs(a, b), -1);
    EXPECT_EQ(UniverseCreator::CompareSectorPairs(c, b), 1);
    // The first index of d is lower than that of b, yet b comes first because 40 is less than 41:
    // distance decides before the indices do.
    EXPECT_EQ(UniverseCreator::CompareSectorPairs(b, d), -1);
    EXPECT_EQ(UniverseCreator::CompareSectorPairs(b, b), 0);
}

TEST(StarPositionTest, BoxesMayTouchButNotOverlap) {
    UniverseCreator::Positions positions{};
    positions[0] = Point{100, 100};
    struct Case {
        Point p;
        bool free;
    };
    // Against the star at (100, 100), x = 130 is 30 away and only touches, while 129 is 29 away
    // and overlaps. 19 and 431 fall just outside the map's range, and (20, 430) lies exactly on
    // its limits.
    const Case cases[] = {{{130, 100}, true}, {{129, 100}, false}, {{100, 70}, true}, {{129, 129}, false},
                          {{19, 300}, false}, {{431, 300}, false}, {{20, 430}, true}};
    for (const Case& c : cases) {
        positions[1] = c.p;
        EXPECT_EQ(UniverseCreator::IsFreeStarPosition(positions, 1), c.free) << c.p.x << "," << c.p.y;
    }
}

TEST_F(UniverseCreatorTest, MapBoxesAreTheStarPicturesCentredOnTheirPositions) {
    // Picture files of which only the galaxy map's holds pictures: star kind k is 20 + 2k wide
    // and 15 + 2k high.
    std::filesystem::create_directories("Image");
    for (const char* name : {"Demo_Main", "Universe", "Demo_Planets", "Demo_Combat", "Demo_Ships", "Demo_Infra",
                             "Advisors", "Demo_Tech", "Empire", "Demo_Surface"}) {
        ResFile file;
        file.SetPath(StringC(("Image/" + std::string(name) + ".img").c_str()));
        if (std::string(name) == "Universe") {
            for (int32_t kind = 0; kind < Star::kKindCount; ++kind) {
                // Each kind gets its own size, for example 26 by 21 for kind 3, so a box taken
                // from the wrong kind's picture cannot pass.
                const int32_t width = 20 + 2 * kind;
                const int32_t height = 15 + 2 * kind;
                std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 7);
                auto* picture = new Gxpict;
                picture->SetPixels(width, height, pixels.data());
                file.AddResource(picture, kTagPicture, Star::PictureOfKind(kind) + 1000);
            }
        }
        file.Write();
    }
    // The files must be on disk before this object is built, and it has to exist while Create runs
    // so that the picture sizes can be looked up.
    ImageFiles pictures;
    Universe universe;
    ClearRecentReports();
    UniverseCreator::Create(universe, 606, 12);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        const Sector& sector = *universe.GetSector(i);
        const int32_t kind = sector.GetStar().GetKind();
        const Point& p = sector.GetMapPosition();
        const int32_t halfWidth = (20 + 2 * kind) / 2;
        // The height is odd, so the halving drops a half: kind 0 is 15 high and gives 7, which
        // makes a box 14 high. Widths are even and lose nothing.
        const int32_t halfHeight = (15 + 2 * kind) / 2;
        const Rect& box = sector.GetMapBox();
        EXPECT_EQ(box.left, p.x - halfWidth);
        EXPECT_EQ(box.top, p.y - halfHeight);
        EXPECT_EQ(box.right, p.x + halfWidth);
        EXPECT_EQ(box.bottom, p.y + halfHeight);
    }
}
