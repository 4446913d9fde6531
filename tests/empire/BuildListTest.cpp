// Build lists: the standard sort rules, moving entries, copies and deletes, and the records of
// colonies and build managers inside the player record.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ColonyWorld.h"
#include "empire/BuildList.h"
#include "empire/Human.h"
#include "empire/Improvement.h"
#include "foundation/FormatException.h"

namespace colonytest {
namespace {

// Checks build lists by the order of their entries and player and colony records by their bytes.
// Lists are sorted, moved, copied and deleted, mostly through a player's ItemBuildMan, and
// compared whole as vectors. The record tests write an object to bytes, read a second object from
// them and write that one again, so a field lost on the way shows as a difference. The originals'
// bytes, ids and entries must be taken before the originals are removed.
class BuildListTest : public ColonyWorld {
protected:
    std::vector<int32_t> Entries(const BuildList& list) {
        std::vector<int32_t> entries;
        for (int32_t i = 0; i < BuildList::kEntryCount; ++i) entries.push_back(list.GetEntry(i));
        return entries;
    }
};

// List 0 sorts by cost alone. Lists 1 to 5 put the improvements of one category first, cheapest
// first, and then the others by cost. Equal costs among those others need not stand as in list 0:
// list 1 has the trade port before the cipher (both 150) and science before the smelter (both
// 200), the reverse of list 0.
TEST_F(BuildListTest, StandardListsFollowTheirRules) {
    const ItemBuildMan& builder = *Player(0).GetItemBuildMan();
    // Build points: habitat 100 (population), foundry 80 (production), academy 60 (research),
    // bureau 50 (espionage), exchange 80 (money), trade port 150 (money), science 200
    // (research), cipher 150 (espionage), smelter 200 (production), clinic 180 (population).
    const std::vector<int32_t> expected[6] = {
        // Ascending, ties by population, production, research, espionage, money.
        {kBureau, kAcademy, kFoundry, kExchange, kHabitat, kCipher, kTradePort, kClinic, kSmelter, kScience},
        {kHabitat, kClinic, kBureau, kAcademy, kFoundry, kExchange, kTradePort, kCipher, kScience, kSmelter},
        {kFoundry, kSmelter, kBureau, kAcademy, kExchange, kHabitat, kTradePort, kCipher, kClinic, kScience},
        {kAcademy, kScience, kBureau, kFoundry, kExchange, kHabitat, kTradePort, kCipher, kClinic, kSmelter},
        {kBureau, kCipher, kAcademy, kFoundry, kExchange, kHabitat, kTradePort, kClinic, kScience, kSmelter},
        {kExchange, kTradePort, kBureau, kAcademy, kFoundry, kHabitat, kCipher, kClinic, kScience, kSmelter},
    };
    const char* names[6] = {"Cheapest", "Population", "Production", "Research", "Espionage", "Money"};
    for (int32_t type = 0; type < 6; ++type) {
        const BuildList* list = builder.GetBuildList(type);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Entries(*list), expected[type]) << "type " << type;
        EXPECT_EQ(std::string(list->GetName().Chars()), names[type]);
    }
    // The slots above the six standard lists start empty, which leaves them free as targets for
    // copies.
    for (int32_t slot = 6; slot < ItemBuildMan::kListCount; ++slot) EXPECT_EQ(builder.GetBuildList(slot), nullptr);
}

TEST_F(BuildListTest, MovingAnEntryPutsItBeforeTheEntryAtTheTarget) {
    struct Case {
        int32_t from;
        int32_t to;
        std::vector<int32_t> order;  // positions of the old list
    };
    // Both numbers are positions in the list before the move. Moving 2 to 5 puts the entry in
    // front of old entry 5, and as its own place closes up it ends at index 4. A target of 10, one
    // past the last entry, means the end of the list.
    const Case cases[] = {
        {2, 5, {0, 1, 3, 4, 2, 5, 6, 7, 8, 9}},
        {7, 10, {0, 1, 2, 3, 4, 5, 6, 8, 9, 7}},
        {7, 0, {7, 0, 1, 2, 3, 4, 5, 6, 8, 9}},
    };
    for (const Case& c : cases) {
        BuildList list(7, Player(0));
        // Entries of 100 and up cannot be mistaken for positions: the value 107 is the entry that
        // stood at 7.
        for (int32_t i = 0; i < BuildList::kEntryCount; ++i) list.SetEntry(i, 100 + i);
        ASSERT_TRUE(list.MoveEntry(c.from, c.to));
        std::vector<int32_t> expected;
        for (int32_t position : c.order) expected.push_back(100 + position);
        EXPECT_EQ(Entries(list), expected) << c.from << " to " << c.to;
    }
    BuildList list(7, Player(0));
    // A move onto itself is refused, and so is a source of 10: that number is valid as a target
    // but names no entry.
    EXPECT_FALSE(list.MoveEntry(3, 3));
    EXPECT_FALSE(list.MoveEntry(10, 2));
}

TEST_F(BuildListTest, CopiesAreUserListsAndSlotZeroIsNeverDeleted) {
    ItemBuildMan& builder = *Player(0).GetItemBuildMan();
    ASSERT_TRUE(builder.CopyBuildList(2, 7));
    const BuildList& copy = *builder.GetBuildList(7);
    // Only the entries come from the source; the type and the name follow the target slot.
    EXPECT_EQ(copy.GetType(), 7);
    EXPECT_EQ(std::string(copy.GetName().Chars()), "User Slot 7");
    EXPECT_EQ(Entries(copy), Entries(*builder.GetBuildList(2)));
    EXPECT_FALSE(builder.CopyBuildList(2, 7)) << "occupied";
    EXPECT_FALSE(builder.CopyBuildList(8, 9)) << "nothing to copy";
    EXPECT_FALSE(builder.DeleteBuildList(0));
    EXPECT_TRUE(builder.DeleteBuildList(3));
    EXPECT_EQ(builder.GetBuildList(3), nullptr);
    // The colonies that followed a deleted list fall back on list 0.
    Home(0).SetBuildList(3);
    // The colony was set to 3 after list 3 had gone, so the fallback seen here is the work of
    // ResetBuildListUsers and not of the delete.
    Player(0).ResetBuildListUsers(3);
    EXPECT_EQ(Home(0).GetBuildList(), 0);
}

TEST_F(BuildListTest, PlayerRecordCarriesColoniesAndBuildListsAcrossAGap) {
    player& owner = Player(0);
    ItemBuildMan& builder = *owner.GetItemBuildMan();
    // A gap below a user list, which a colony follows.
    ASSERT_TRUE(builder.CopyBuildList(1, 8));
    // Lists 0 to 3, 5 and 8 remain, with slots 4, 6 and 7 empty between them.
    ASSERT_TRUE(builder.DeleteBuildList(4));
    Pcontrol& colony = NewColony(0);
    colony.SetBuildList(8);
    // Funding, a half-built installation and a partly built academy (13 of 60 points) give the
    // record values that a new colony would not have.
    colony.SetFunding(12.5);
    colony.BuildInstallation(kMinefield);
    colony.BuildInstallation(kGunBase);
    colony.BuildInstallation(kTraining)->AddConstruction(3.0, false);
    colony.FindImprovement(kAcademy)->AddConstruction(13.0);
    ASSERT_TRUE(builder.StartBuild(*Home(0).GetPlanet(), 1, ItemBuildMan::kBuildShip));
    const std::vector<int32_t> userEntries = Entries(*builder.GetBuildList(8));

    const std::vector<uint8_t> bytes = Bytes(owner);
    const std::vector<uint8_t> colonyBytes = Bytes(colony);
    std::vector<int32_t> installationIds;
    for (Installation* i = colony.GetFirstInstallation(); i; i = i->GetNext()) installationIds.push_back(i->GetId());
    // Colonies are listed newest first, so the front planet is that of the colony just founded and
    // the home colony comes second.
    std::vector<int32_t> planets = owner.GetColonyPlanetIds();
    // The originals go, so the copy's colonies and fleets can take their planets and ids.
    while (owner.GetFirstColony()) owner.RemoveColony(owner.GetFirstColony(), false);
    while (owner.GetFirstFleet()) owner.DeleteFleet(owner.GetFirstFleet(), false);
    MemoryStream stream(bytes);
    Human copy(stream);
    // Comes after the whole record is read and before the lookups below.
    copy.ResolveIds(GetUniverse());
    EXPECT_EQ(copy.GetColonyPlanetIds(), planets);
    Pcontrol* loaded = copy.FindColonyByPlanetId(planets.front());
    ASSERT_NE(loaded, nullptr);
    // The colony followed slot 8 when these bytes were written and follows slot 5 now. They can
    // match only if the record does not hold the bare slot number.
    EXPECT_EQ(Bytes(*loaded), colonyBytes) << "the colony and its three installations, in order";
    std::vector<int32_t> loadedIds;
    for (Installation* i = loaded->GetFirstInstallation(); i; i = i->GetNext()) loadedIds.push_back(i->GetId());
    EXPECT_EQ(loadedIds, installationIds);
    // The player's search by id must return the very object in the colony's chain, not an equal
    // one.
    EXPECT_EQ(copy.FindInstallationById(installationIds.front()), loaded->GetFirstInstallation());
    // The gap is closed: lists 0-3, 5 and 8 come back in slots 0-5, and the colony follows its
    // user list to slot 5.
    EXPECT_EQ(copy.GetItemBuildMan()->GetBuildList(6), nullptr);
    ASSERT_NE(copy.GetItemBuildMan()->GetBuildList(5), nullptr);
    EXPECT_EQ(Entries(*copy.GetItemBuildMan()->GetBuildList(5)), userEntries);
    EXPECT_EQ(loaded->GetBuildList(), 5);
    // The second colony is the home colony, where the ship was ordered.
    EXPECT_NE(copy.GetFirstColony()->GetNext()->GetShipUnderConstruction(), nullptr);
    // Written again, the copy gives the same bytes: nothing was lost in the gap.
    EXPECT_EQ(Bytes(copy), bytes);
}

TEST_F(BuildListTest, BadColonyRecordsRaiseFormatException) {
    Pcontrol& colony = NewColony(0);
    colony.BuildInstallation(kMinefield);
    const std::vector<uint8_t> good = Bytes(colony);
    {
        // The unchanged bytes must read back first, so that a throw below can be put down to the
        // one change made in each case.
        MemoryStream stream(good);
        Pcontrol read(Player(0), stream);
        EXPECT_EQ(Bytes(read), good);
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Returns a changed copy and leaves the good record alone, so the cases do not add up. The
    // value goes in lowest byte first: 1996 becomes CC 07 00 00. The cast to unsigned makes the
    // shifts well defined for -1, which becomes four FF bytes.
    auto withInt = [&](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int b = 0; b < 4; ++b) bytes[offset + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
        return bytes;
    };
    // The record opens with the maximum and closes with a four-byte end marker, so cutting off
    // three bytes stops the reader inside the marker.
    std::vector<Case> cases = {
        {"negative maximum", withInt(0, -1)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"bad end marker", withInt(good.size() - 4, 1996)},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes);
        EXPECT_THROW(Pcontrol(Player(0), stream), FormatException) << c.what;
    }
}

}  // namespace
}  // namespace colonytest
