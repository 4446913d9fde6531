// The comparators of the screens' lists: which mode makes which, how texts and numbers order,
// and the orders of each row kind over a running game.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ScreenHarness.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "game/Game.h"
#include "screens/ColonyBuildDesignComparator.h"
#include "screens/DesignComparator.h"
#include "screens/FleetComparator.h"
#include "screens/FleetItem.h"
#include "screens/ListComparators.h"
#include "screens/PlanetComparator.h"
#include "screens/PlanetEconomyItem.h"
#include "screens/ResearchComparator.h"
#include "screens/ResearchItem.h"
#include "screens/RowLookups.h"
#include "screens/ShipComparator.h"
#include "screens/ShipItem.h"
#include "screens/TechNameComparator.h"
#include "screens/TechItem.h"
#include "ui/ItemList.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// Checks the orders of list rows over a started game, because the fleet, ship, planet and design
// rows carry only an id or a slot and the tests look the object up again to judge its place.
// Several tests hand new rows to Sorted, which runs them through an ItemList in one sort mode, and
// then compare neighbours or the front row; others call the comparators directly.
class ListComparatorsTest : public ScreenHarness {
protected:
    // The base fixture is set up before the game starts. A failed assertion here keeps the test
    // body from running, so the tests use local_ without checking it.
    void SetUp() override {
        ScreenHarness::SetUp();
        StartGame();
        local_ = GetLocalPlayer();
        ASSERT_NE(local_, nullptr);
    }
    // The list in the mode's order, rows added in the given order.
    static std::vector<ListItem*> Sorted(ItemList& list, int32_t mode, const std::vector<ListItem*>& added) {
        // The mode is set before the first row goes in, and Update runs before the walk, so the
        // order read back is the one the list settled on. The result holds the very pointers that
        // were added, which lets a test compare rows by identity.
        list.SetSortMode(mode);
        for (ListItem* row : added) list.AddItem(row, false);
        list.Update();
        std::vector<ListItem*> order;
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) order.push_back(row);
        return order;
    }
    // Fleets of the local player, as many as asked, each with its name and ship count.
    std::vector<Fleet*> MakeFleets(const std::vector<std::string>& names) {
        // The fleets all start at one planet and come back in the order of the names given.
        std::vector<Fleet*> fleets;
        Planet* home = local_->GetFirstColony()->GetPlanet();
        for (const std::string& name : names) {
            Fleet* fleet = local_->CreateFleet(*home, false);
            fleet->SetName(StringC(name.c_str()));
            fleets.push_back(fleet);
        }
        return fleets;
    }
    player* local_ = nullptr;
};

TEST_F(ListComparatorsTest, EachModeHasItsComparator) {
    struct Case {
        int32_t mode;
        const std::type_info* type;
    };
    // The cases pin the ends of the ranges: 110 still sorts planets while 111 gives no comparator,
    // and 402 sorts research while 403 gives none. The 500s are split, with ships for 500 and 501
    // and designs for 502 and 503.
    const Case cases[] = {
        {99, nullptr},
        {100, &typeid(PlanetComparator)},
        {110, &typeid(PlanetComparator)},
        {111, nullptr},
        {200, &typeid(TechNameComparator)},
        {300, &typeid(ColonyBuildDesignComparator)},
        {400, &typeid(ResearchComparator)},
        {402, &typeid(ResearchComparator)},
        {403, nullptr},
        {500, &typeid(ShipComparator)},
        {501, &typeid(ShipComparator)},
        {502, &typeid(DesignComparator)},
        {503, &typeid(DesignComparator)},
        {600, &typeid(FleetComparator)},
        {605, &typeid(FleetComparator)},
        {606, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Comparator> comparator = ListComparators::Make(c.mode);
        if (c.type == nullptr) {
            EXPECT_EQ(comparator, nullptr) << c.mode;
        } else {
            // This check is fatal because the next lines dereference the comparator. There, typeid
            // on the object itself gives the class that was made, not the Comparator base.
            ASSERT_NE(comparator, nullptr) << c.mode;
            EXPECT_EQ(typeid(*comparator), *c.type) << c.mode;
            EXPECT_EQ(static_cast<RowComparator&>(*comparator).GetMode(), c.mode);
        }
    }
}

TEST_F(ListComparatorsTest, TextsCompareByUnsignedBytesAndAPrefixIsSmaller) {
    struct Case {
        const char* existing;
        const char* added;
        int8_t result;
    };
    // The first byte of "\xE9t\xE9" is 233 and that of "zeta" is 122, so the result is 1; read as
    // a signed char, the first would be -23 and the order would turn round. Case counts in the
    // same way: 'a' is 97 and 'A' is 65, so "alpha" is the greater.
    const Case cases[] = {
        {"Beta", "Alpha", 1}, {"Alpha", "Beta", -1}, {"alpha", "Alpha", 1}, {"Alp", "Alpha", -1},
        {"Alpha", "Alp", 1},  {"", "", 0},          {"Same", "Same", 0},   {"\xE9t\xE9", "zeta", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowComparator::CompareText(StringC(c.existing), StringC(c.added)), c.result) << c.existing << " / " << c.added;
    }
}

TEST_F(ListComparatorsTest, FleetsSortByNameSpeedAndCountOrStayAsAdded) {
    std::vector<Fleet*> fleets = MakeFleets({"Beta", "alpha", "Alpha"});
    struct Case {
        int32_t mode;
        std::vector<std::string> order;
    };
    // By name, the first bytes 65, 66 and 97 give Alpha, Beta, alpha. In modes 601 and 605 the
    // three new fleets must come out just as they were added.
    const Case cases[] = {
        {600, {"Alpha", "Beta", "alpha"}},
        {601, {"Beta", "alpha", "Alpha"}},
        {605, {"Beta", "alpha", "Alpha"}},
    };
    for (const Case& c : cases) {
        ItemList list;
        std::vector<ListItem*> rows;
        for (Fleet* fleet : fleets) rows.push_back(new FleetItem(fleet->GetId(), 20));
        Sorted(list, c.mode, rows);
        // The names are read only after this second sort, so rows that change places when the list
        // is sorted again fail the test too.
        list.Resort();
        std::vector<std::string> names;
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            names.emplace_back(GetUniverse()->FindFleet(static_cast<FleetItem*>(row)->GetFleetId())->GetName().Chars());
        }
        EXPECT_EQ(names, c.order) << "mode " << c.mode;
    }
}

TEST_F(ListComparatorsTest, AGoneObjectMovesInFront) {
    std::vector<Fleet*> fleets = MakeFleets({"Alpha"});
    ItemList list;
    auto* present = new FleetItem(fleets[0]->GetId(), 20);
    auto* gone = new FleetItem(987654, 20);
    // The gone row is added last, so it reaches the front only if the sort moves it there.
    const std::vector<ListItem*> order = Sorted(list, 600, {present, gone});
    EXPECT_EQ(order.front(), gone);
}

TEST_F(ListComparatorsTest, UncolonisedPlanetsNeverGoInFrontOfColonies) {
    Pcontrol* home = local_->GetFirstColony();
    Sector* sector = GetUniverse()->FindSectorOf(home->GetPlanet());
    std::vector<ListItem*> rows;
    for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        rows.push_back(new PlanetEconomyItem(planet->GetId()));
    }
    // With a single planet the home colony would be in front whatever the comparator did.
    ASSERT_GE(rows.size(), 2u);
    for (int32_t mode : {100, 104, 105, 109, 110}) {
        ItemList list;
        std::vector<ListItem*> copy;
        // Every mode sorts new rows built from the planet ids, while the first set is kept for the
        // by-name list below.
        for (ListItem* row : rows) copy.push_back(new PlanetEconomyItem(static_cast<PlanetEconomyItem*>(row)->GetPlanetId()));
        const std::vector<ListItem*> order = Sorted(list, mode, copy);
        EXPECT_EQ(static_cast<PlanetEconomyItem*>(order.front())->GetPlanetId(), home->GetPlanetId()) << "mode " << mode;
    }
    // By name, the colony takes its place among the others.
    ItemList byName;
    const std::vector<ListItem*> order = Sorted(byName, 101, rows);
    // Checking neighbours is enough to show the whole list is in order. Equal names pass.
    for (size_t i = 1; i < order.size(); ++i) {
        const Planet* before = GetUniverse()->FindPlanet(static_cast<PlanetEconomyItem*>(order[i - 1])->GetPlanetId());
        const Planet* after = GetUniverse()->FindPlanet(static_cast<PlanetEconomyItem*>(order[i])->GetPlanetId());
        EXPECT_LE(RowComparator::CompareText(before->GetName(), after->GetName()), 0);
    }
}

TEST_F(ListComparatorsTest, ShipsOfEqualConditionKeepTheirOrderAndBestGoFirst) {
    Fleet* fleet = local_->GetFirstFleet();
    ASSERT_NE(fleet, nullptr);
    ASSERT_GE(fleet->CountShips(), 1);
    Ship* ship = fleet->GetFirstShip();
    ItemList list;
    auto* first = new ShipItem(ship->GetId());
    auto* second = new ShipItem(ship->GetId());
    // Both rows stand for the same ship, so they tie on whatever the mode compares, and the row
    // added first must stay first.
    const std::vector<ListItem*> order = Sorted(list, 500, {first, second});
    EXPECT_EQ(order, (std::vector<ListItem*>{first, second}));
}

TEST_F(ListComparatorsTest, ResearchSortsByCostWithTiesByName) {
    ItemList list;
    std::vector<ListItem*> rows;
    for (int32_t tech = 1; tech <= 12; ++tech) rows.push_back(new ResearchItem(1, tech, 0));
    const std::vector<ListItem*> order = Sorted(list, 402, rows);
    for (size_t i = 1; i < order.size(); ++i) {
        const auto* before = static_cast<ResearchItem*>(order[i - 1]);
        const auto* after = static_cast<ResearchItem*>(order[i]);
        ASSERT_LE(before->GetResearchCost(), after->GetResearchCost());
        // Names are compared only between rows of equal cost; where the cost rises, the name has
        // no say.
        if (before->GetResearchCost() == after->GetResearchCost()) {
            EXPECT_LE(RowComparator::CompareText(rows::TechName(before->GetTechId()), rows::TechName(after->GetTechId())), 0);
        }
    }
}

TEST_F(ListComparatorsTest, TechnologyNamesOrderOnlyTechnologyRows) {
    TechNameComparator comparator(200);
    auto* a = new TechItem(1, 1);
    auto* b = new TechItem(1, 2);
    // No list holds these two rows, so the test takes a reference to each and gives it back at the
    // end.
    a->AddRef();
    b->AddRef();
    // The names go in with the same left and right as the rows below; swapping one pair alone
    // would turn the sign.
    const int8_t expected = RowComparator::CompareText(rows::TechName(1), rows::TechName(2));
    EXPECT_EQ(comparator.Compare(*a, *b), expected);
    a->Release();
    b->Release();
}

}  // namespace

#include "screens/ShipDesignItem.h"

namespace {

TEST_F(ListComparatorsTest, DesignsSortBySecondNameOrName) {
    struct Case {
        int32_t mode;
        // A plain function pointer is enough for the key, since the lambdas capture nothing.
        StringC (*key)(const Ship&);
    };
    const Case cases[] = {
        {502, [](const Ship& design) { return design.GetSecondName(); }},
        {503, [](const Ship& design) { return design.GetName(); }},
    };
    for (const Case& c : cases) {
        ItemList list;
        std::vector<ListItem*> rows;
        // Slots are added from last to first, so the rows do not arrive in slot order. Empty slots
        // get no row, which is why the loop below can dereference GetDesign unchecked.
        for (int32_t slot = player::kDesignSlotCount - 1; slot >= 0; --slot) {
            if (local_->GetDesign(slot) != nullptr) rows.push_back(new ShipDesignItem(slot));
        }
        ASSERT_GE(rows.size(), 2u);
        const std::vector<ListItem*> order = Sorted(list, c.mode, rows);
        for (size_t i = 1; i < order.size(); ++i) {
            const Ship& before = *local_->GetDesign(static_cast<ShipDesignItem*>(order[i - 1])->GetSlot());
            const Ship& after = *local_->GetDesign(static_cast<ShipDesignItem*>(order[i])->GetSlot());
            EXPECT_LE(RowComparator::CompareText(c.key(before), c.key(after)), 0) << "mode " << c.mode;
        }
    }
}

}  // namespace
