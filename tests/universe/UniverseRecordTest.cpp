/*
 * Saves a whole universe to memory, reads it into a second one and checks that the links there are
 * complete and its own. Loading runs in a fixed order: Read, then ResolveSectorIds, then
 * ResolveSelection. The second half overwrites chosen bytes of a good save and expects a
 * FormatException, either from Read, which must leave the target as it was, or from the resolving
 * steps. Those tests depend on byte offsets in the record, so a change of layout means changing
 * them too.
 */
#include "universe/Universe.h"

#include <gtest/gtest.h>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using RecordTest = UniverseTest;

TEST_F(RecordTest, UniverseRoundTripResolvesEveryLink) {
    // Sector 1 is the hub, so the way from 0 to 3 is two jumps, through 1.
    BuildGalaxy(4, {{0, 1}, {1, 2}, {1, 3}});
    Planet& planet = AddPlanet(SectorAt(2), Point(260, 220));
    planet.SetOrbit(40, &SectorAt(2).GetStar());
    planet.UpdateOrbit();
    universe_->SetCurrentSector(&SectorAt(2));
    universe_->SetSelectedObject(&planet);
    EXPECT_EQ(universe_->GetJumpDistance(0, 3), 2);  // cached before saving

    MemoryStream stream;
    universe_->Write(stream);
    Universe copy;
    stream.Seek(0);
    copy.Read(stream);
    // Reading must use up exactly what was written. Bytes left over would mean that Read and Write
    // disagree about the layout.
    EXPECT_TRUE(stream.IsEof());
    copy.ResolveSectorIds();
    copy.ResolveSelection();

    ASSERT_EQ(copy.GetSectorCount(), 4);
    EXPECT_EQ(copy.GetCurrentSector(), copy.GetSector(2));
    Planet* loaded = copy.FindPlanet(planet.GetId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(copy.GetSelectedObject(), loaded);
    // Compared with the star of the copy, so a pointer into the original universe would fail.
    EXPECT_EQ(loaded->GetParent(), &copy.GetSector(2)->GetStar());
    EXPECT_EQ(copy.FindSectorOf(loaded), copy.GetSector(2));
    for (int32_t i = 0; i < 4; ++i) {
        const Sector& original = SectorAt(i);
        const Sector& sector = *copy.GetSector(i);
        EXPECT_EQ(sector.GetStar().GetName(), original.GetStar().GetName());
        ASSERT_EQ(sector.GetWormholeCount(), original.GetWormholeCount());
        for (int32_t w = 0; w < sector.GetWormholeCount(); ++w) {
            Wormhole* wormhole = sector.GetWormhole(w);
            EXPECT_EQ(wormhole->GetSector(), &sector);
            ASSERT_NE(wormhole->GetTwin(), nullptr);
            EXPECT_EQ(wormhole->GetTwin()->GetTwin(), wormhole);
            // The two universes hold different objects, so twins are compared by sector index and
            // not by pointer.
            EXPECT_EQ(wormhole->GetTwinSector()->GetIndex(), original.GetWormhole(w)->GetTwinSector()->GetIndex());
            EXPECT_EQ(wormhole->GetName(), original.GetWormhole(w)->GetName());
        }
    }
    // Writing the copy gives the same bytes.
    MemoryStream again;
    // Written before the jump queries below, since a query can fill cells of the grid that Write
    // saves.
    copy.Write(again);
    EXPECT_EQ(again.GetBytes(), stream.GetBytes());

    // The cache travels; the rest is worked out again.
    EXPECT_EQ(copy.GetJumpDistance(3, 0), 2);
    EXPECT_EQ(copy.GetJumpDistance(2, 3), 2);
    Universe::Path path;
    copy.FindRoute(*copy.GetSector(0), *copy.GetSector(3), path);
    EXPECT_EQ(path[0], 0);
    EXPECT_EQ(path[1], 1);
    EXPECT_EQ(path[2], 3);
    // -1 ends the route, so 0, 1, 3, -1 is a path of two jumps.
    EXPECT_EQ(path[3], -1);
}

class BadUniverseTest : public UniverseTest {
protected:
    std::vector<uint8_t> Saved() {
        BuildGalaxy(2, {{0, 1}});
        universe_->SetSelectedObject(&SectorAt(0).GetStar());
        MemoryStream stream;
        universe_->Write(stream);
        return stream.GetBytes();
    }
    // Overwrites four bytes, lowest first: 424242 is 0x67932 and becomes 32 79 06 00. The cast to
    // unsigned keeps the shift well defined for negative values, and at + 4 must not pass the end.
    static void Put(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
    // A bad record throws and leaves the universe it was read into as it was.
    void ExpectRefused(const std::vector<uint8_t>& bytes, bool atResolve = false) {
        SCOPED_TRACE(testing::Message() << "case " << ++case_);
        Universe target;
        // One sector, unlike the two in the save, so a Read that fails halfway and has already
        // changed the target is noticed.
        target.SetSectorCount(1);
        MemoryStream stream(bytes);
        if (!atResolve) {
            EXPECT_THROW(target.Read(stream), FormatException);
            EXPECT_EQ(target.GetSectorCount(), 1);
            return;
        }
        // Here Read has to accept the bytes. An exception at this point fails the test, because
        // the fault should surface only when ids are resolved.
        target.Read(stream);
        EXPECT_THROW({ target.ResolveSectorIds(); target.ResolveSelection(); }, FormatException);
    }
    int case_ = 0;
};

TEST_F(BadUniverseTest, CountsGridAndIndicesAreChecked) {
    const std::vector<uint8_t> good = Saved();
    // The jump grid starts at byte 12 and holds 10000 cells of four bytes, so it ends at 40012,
    // where the sector array's count stands. Every case below starts again from the good bytes, so
    // just one thing is wrong at a time.
    constexpr size_t kGrid = 12;
    std::vector<uint8_t> bytes = good;
    Put(bytes, 0, 101);  // sector count
    ExpectRefused(bytes);
    bytes = good;
    Put(bytes, kGrid + 4 * 5, 0);  // [0][5] cannot be 0 jumps
    ExpectRefused(bytes);
    bytes = good;
    Put(bytes, kGrid + 4 * 1, 7);  // [0][1] names a jump count for a galaxy of two
    ExpectRefused(bytes);
    bytes = good;
    Put(bytes, kGrid + 4 * 10000, 200);  // the sector array's own count
    ExpectRefused(bytes);
    bytes = good;
    // Valid indices for two sectors are 0 and 1, which makes 2 the first bad one.
    Put(bytes, bytes.size() - 12, 2);  // current sector beyond the array
    ExpectRefused(bytes);
    bytes = good;
    // An id can only be checked against the loaded objects, so this case is refused at resolving
    // and not by Read.
    Put(bytes, bytes.size() - 8, 424242);  // selected object that does not exist
    ExpectRefused(bytes, true);
    bytes = good;
    bytes.resize(bytes.size() - 1);
    ExpectRefused(bytes);
}

TEST_F(BadUniverseTest, RepeatedIdsAreABadFile) {
    std::vector<uint8_t> bytes = Saved();
    // Give sector 1's star the id of sector 0's star: find the second star record's id.
    int32_t firstId = SectorAt(0).GetStar().GetId();
    int32_t secondId = SectorAt(1).GetStar().GetId();
    size_t found = 0;
    // Names vary in length, so the id has no fixed offset and is searched for byte by byte.
    // Matches up to 40012 are skipped because a small id could equal a number in the header or the
    // grid.
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        int32_t value = static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
        if (value == secondId && at > 40012) {
            found = at;
            break;
        }
    }
    // 0 stands for not found. It cannot be a real hit, since hits must lie beyond 40012.
    ASSERT_NE(found, 0u);
    Put(bytes, found, firstId);
    ExpectRefused(bytes);
}

}  // namespace
}  // namespace unitest
