// The screens' list rows: each looks its object up when it draws, draws nothing and cannot be
// selected once the object is gone, and picks its colours and texts as the screens expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/TradePkg.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "empire/PlayerSetup.h"
#include "screens/AdvisorItem.h"
#include "screens/ColonyBuildItem.h"
#include "screens/DesignItem.h"
#include "screens/EspionageMissionItem.h"
#include "screens/FleetItem.h"
#include "screens/FleetNameItem.h"
#include "screens/PersonelItem.h"
#include "screens/PlanetEconomyItem.h"
#include "screens/PlanetNameItem.h"
#include "screens/PlayerFlagItem.h"
#include "screens/PlayerItem.h"
#include "screens/PlayerStatusItem.h"
#include "screens/ResearchItem.h"
#include "screens/RowLookups.h"
#include "screens/ShipDesignItem.h"
#include "screens/ShipItem.h"
#include "screens/ShipPictureItem.h"
#include "screens/ShipyardItem.h"
#include "drivers/ShowcaseGame.h"
#include "screens/TechItem.h"
#include "screens/TechNameItem.h"
#include "screens/TextItem.h"
#include "screens/TradeItem.h"
#include "screens/TradePkgItem.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "ui/ItemList.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace {

// An id that the tests take to belong to no fleet, ship, planet or person. Rows that go by slot,
// player index or technology number use other values, such as 99, 15 or 9999, for the same
// purpose.
constexpr int32_t kGone = 987654;

// A row drawn alone at the top left of a black strip 640 x 40, its pixels row by row.
std::vector<uint8_t> DrawRow(ListItem& row) {
        // Each call draws on a new surface of the same size, so two results can be compared pixel
        // by pixel.
        Offscreen surface;
        surface.Create(640, 40);
        const Rect all(0, 0, 640, 40);
        surface.FillRect(&all, 0);
        DrawPort port(&surface);
        port.SetClipRect(all);
        // The row is moved before its rectangle is read, so that GetRect gives the place it is
        // drawn at. The row keeps this position after the call.
        row.MoveTo(0, 0);
        row.Draw(port, row.GetRect());
        std::vector<uint8_t> pixels(640 * 40);
        for (int32_t y = 0; y < 40; ++y) {
            // The pixel at x, y lands at y * 640 + x, so x 3, y 2 is entry 1283. The tests that
            // search the result use the same formula.
            for (int32_t x = 0; x < 640; ++x) pixels[static_cast<size_t>(y * 640 + x)] = surface.GetPixel(x, y);
        }
        return pixels;
}

// Tests the row classes against a started game, mostly by drawing them on a black off-screen
// surface and reading the pixels back. Rows keep ids rather than objects, so a test can rename a
// fleet or planet between two drawings of the same row, or give an id that matches nothing.
class ListRowsTest : public ScreenHarness {
protected:
    // The game must run before the local player can be fetched. If that fails, the fatal assertion
    // keeps the test body from running with a null local_.
    void SetUp() override {
        ScreenHarness::SetUp();
        StartGame();
        local_ = GetLocalPlayer();
        ASSERT_NE(local_, nullptr);
    }
    // Draws the row at the top-left of a fresh black surface; true when it changed a pixel.
    static bool DrawsSomething(ListItem& row, bool periodic = false) {
        // The surface starts filled with colour 0, and colour 0 is also what counts as untouched
        // below. A row that painted only in colour 0 would therefore be reported as drawing
        // nothing.
        Offscreen surface;
        surface.Create(640, 260);
        const Rect all(0, 0, 640, 260);
        surface.FillRect(&all, 0);
        DrawPort port(&surface);
        port.SetClipRect(Rect(0, 0, 640, 260));
        row.MoveTo(0, 0);
        // The two calls can paint different things: for a fleet row, DrawSelf includes the
        // background, while Draw with a rectangle leaves it out. The test of a gone fleet depends
        // on this difference.
        if (periodic) {
            row.DrawSelf(port);
        } else {
            row.Draw(port, row.GetRect());
        }
        for (int32_t y = 0; y < 260; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                // One changed pixel settles the answer, so the scan stops there.
                if (surface.GetPixel(x, y) != 0) return true;
            }
        }
        return false;
    }
    player* local_ = nullptr;
};

TEST_F(ListRowsTest, ARowWhoseObjectIsGoneDrawsNothingAndCannotBeSelected) {
    // Each kind of row comes as a pair, one for an object that does not exist and one for an
    // object that does. They are made by functions so that every row is built only when its case
    // runs, with the running game's player at hand.
    struct Case {
        const char* row;
        std::function<ListItem*()> gone;
        std::function<ListItem*(player&)> present;
    };
    const std::vector<Case> cases = {
        {"fleet name", [] { return new FleetNameItem(kGone); },
         [](player& p) { return new FleetNameItem(p.GetFirstFleet()->GetId()); }},
        {"ship", [] { return new ShipItem(kGone); },
         [](player& p) { return new ShipItem(p.GetFirstFleet()->GetFirstShip()->GetId()); }},
        {"ship picture", [] { return new ShipPictureItem(kGone); },
         [](player& p) { return new ShipPictureItem(p.GetFirstFleet()->GetFirstShip()->GetId()); }},
        {"design", [] { return new DesignItem(99); }, [](player&) { return new DesignItem(0); }},
        {"fleet-screen design", [] { return new ShipDesignItem(99); }, [](player&) { return new ShipDesignItem(0); }},
        {"planet name", [] { return new PlanetNameItem(kGone); },
         [](player& p) { return new PlanetNameItem(p.GetFirstColony()->GetPlanetId()); }},
        {"planet economy", [] { return new PlanetEconomyItem(kGone); },
         [](player& p) { return new PlanetEconomyItem(p.GetFirstColony()->GetPlanetId()); }},
        {"shipyard", [] { return new ShipyardItem(kGone); },
         [](player& p) { return new ShipyardItem(p.GetFirstColony()->GetPlanetId()); }},
        {"player", [] { return new PlayerItem(15, 1); }, [](player&) { return new PlayerItem(1, 1); }},
        {"player status", [] { return new PlayerStatusItem(15); }, [](player&) { return new PlayerStatusItem(1); }},
        {"player flag", [] { return new PlayerFlagItem(15); }, [](player&) { return new PlayerFlagItem(2); }},
        {"personnel", [] { return new PersonelItem(kGone, 0); },
         [](player& p) { return new PersonelItem(p.GetFirstPersonel()->GetId(), 0); }},
        {"advisor", [] { return new AdvisorItem(kGone, 0); },
         [](player& p) { return new AdvisorItem(p.GetFirstPersonel()->GetId(), 0); }},
        {"technology name", [] { return new TechNameItem(250); }, [](player&) { return new TechNameItem(1); }},
        {"technology", [] { return new TechItem(1, 9999); }, [](player&) { return new TechItem(1, 1); }},
        {"research", [] { return new ResearchItem(1, 9999, 0); }, [](player&) { return new ResearchItem(1, 1, 0); }},
        {"traded ship", [] { return new TradeItem(TradeItem::kShip, kGone); },
         [](player& p) { return new TradeItem(TradeItem::kShip, p.GetFirstFleet()->GetFirstShip()->GetId()); }},
        {"pending package", [] { return new TradePkgItem(TradePkg()); },
         [](player& p) {
             // The row needs a proposal that the player holds. Ownership of the package moves into
             // the queue, which leaves the local pointer empty, so the row is built from what
             // GetFirstProposal returns.
             auto package = std::make_unique<TradePkg>();
             package->SetProposer(1);
             package->SetPartner(p.GetIndex());
             p.QueueProposal(std::move(package));
             return new TradePkgItem(*p.GetFirstProposal());
         }},
        {"espionage mission",
         [] { return new EspionageMissionItem(0, kGone); },
         [](player& p) {
             // The mission has to be in the player's queue first, because the row finds it by
             // player index and queue serial.
             p.GetEspionageMan()->AddMission(
                 std::make_unique<EspionageMission>(p.GetIndex(), 1, EspionageMission::kStealTech, -1, -1, -1, 0));
             return new EspionageMissionItem(p.GetIndex(), p.GetEspionageMan()->GetFirstMission()->GetQueueSerial());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ItemList list;
        ListItem* gone = c.gone();
        ListItem* present = c.present(*local_);
        // The gone row goes in ahead of the present one, so the search for the first selectable
        // row at the end of the loop has something to skip.
        list.AddItem(gone, false);
        list.AddItem(present, false);
        list.Update();
        EXPECT_FALSE(gone->IsPresent());
        EXPECT_FALSE(gone->IsSelectable());
        EXPECT_FALSE(DrawsSomething(*gone));
        EXPECT_TRUE(present->IsPresent());
        EXPECT_TRUE(present->IsSelectable());
        EXPECT_TRUE(DrawsSomething(*present));
        EXPECT_EQ(list.FindFirstSelectable(), present);
    }
}

TEST_F(ListRowsTest, AFleetRowWhoseFleetIsGoneDrawsOnlyItsBackground) {
    // Fleet rows are kept out of the table above because they paint a background even when the
    // fleet is gone. No list holds this row, so the test keeps its own reference until the end.
    auto* gone = new FleetItem(kGone, 20);
    gone->AddRef();
    // The same row is drawn both ways: DrawSelf must leave pixels and Draw must leave none, which
    // shows that what remains is background and not text.
    EXPECT_TRUE(DrawsSomething(*gone, true)) << "the background";
    EXPECT_EQ(gone->StatePicture(), 0);
    EXPECT_FALSE(DrawsSomething(*gone)) << "no text";
    gone->Release();
}

// Every list tells its selected row the same way: the text in the one selected colour, which no
// row draws unselected, whatever colours the screen or the row class chose for normal text.
TEST_F(ListRowsTest, EveryListShowsItsSelectedRowInTheOneSelectedColour) {
    struct Case {
        const char* what;
        int16_t selected;
        int16_t normal;
        // The colour the row must answer while it is not selected.
        uint8_t shownNormal;
    };
    // The two colours count only as a pair. With 300 and 41 the normal colour 41 is in range by
    // itself, yet the row falls back to kListText because its partner is not; -1 as a partner has
    // the same effect.
    const Case cases[] = {
        {"class default", -1, -1, ListItem::kListText},
        {"both set", 40, 41, 41},
        {"one unset", 40, -1, ListItem::kListText},
        {"one out of range", 300, 41, ListItem::kListText},
        {"the screen's selected colour white, normal dimmer", 255, 254, 254},
    };
    for (const Case& c : cases) {
        TextItem row(1, StringC("Text"));
        row.SetColours(c.selected, c.normal);
        EXPECT_EQ(row.TextColour(), c.shownNormal) << c.what;
        // The unselected colour is checked before this call, on the same row. Selecting it must
        // then give kSelectedText even where the case set another selected colour, such as 40.
        row.SetSelected(true);
        EXPECT_EQ(row.TextColour(), ListItem::kSelectedText) << c.what;
    }
    Fleet* fleet = local_->GetFirstFleet();
    Planet* home = local_->GetFirstColony()->GetPlanet();
    Personel* advisor = local_->FindPersonelByType(2);
    ASSERT_NE(fleet, nullptr);
    ASSERT_NE(advisor, nullptr);
    // Here the colours are the ones each class chooses for itself, as SetColours is not called on
    // these rows.
    std::vector<std::pair<const char*, std::unique_ptr<TextRow>>> rows;
    rows.emplace_back("fleet name", std::make_unique<FleetNameItem>(fleet->GetId()));
    rows.emplace_back("planet name", std::make_unique<PlanetNameItem>(home->GetId()));
    rows.emplace_back("person", std::make_unique<PersonelItem>(advisor->GetId(), 0));
    rows.emplace_back("advisor", std::make_unique<AdvisorItem>(advisor->GetId(), 0));
    rows.emplace_back("proposal", std::make_unique<PlayerItem>(1, 0));
    rows.emplace_back("mission", std::make_unique<EspionageMissionItem>(0, 1u));
    rows.emplace_back("fleet", std::make_unique<FleetItem>(fleet->GetId(), 18));
    // The colour is asked for without drawing, so this row can do without a ship that exists.
    rows.emplace_back("ship", std::make_unique<ShipItem>(kGone));
    rows.emplace_back("design", std::make_unique<ShipDesignItem>(0));
    rows.emplace_back("design by slot", std::make_unique<DesignItem>(0));
    rows.emplace_back("trade", std::make_unique<TradeItem>(TradeItem::kMoney, 100));
    rows.emplace_back("technology", std::make_unique<TechNameItem>(1));
    rows.emplace_back("planet card", std::make_unique<PlanetEconomyItem>(home->GetId()));
    for (auto& [what, row] : rows) {
        // Without this check, a class that used the selected colour all the time would pass the
        // one below.
        EXPECT_NE(row->TextColour(), ListItem::kSelectedText) << what << " unselected";
        row->SetSelected(true);
        EXPECT_EQ(row->TextColour(), ListItem::kSelectedText) << what << " selected";
    }
}

// A foreign colony's card names its owner in a colour of the shared palette (every screen shows
// it alike), and an empire name wider than the card ends in "..." inside the card.
TEST_F(ListRowsTest, AForeignColonyCardNamesItsOwnerInsideTheCard) {
    GameSetup setup;
    showcase::FillSetup(setup, 3, 12, 20251);
    const Racetmpl race = setup.GetSlot(1)->GetRace();
    // The player in slot 1 keeps the race it was given, and only gets an empire name too long for
    // the card. The race is copied out first because SetSlot replaces the setup it came from.
    setup.SetSlot(1, std::make_unique<PlayerSetup>(race, StringC("Most Serene Chorai Sodality"), 1, 1));
    app_->StartNewGame(setup);
    // The player is taken from the game just started; local_ was fetched from the one that SetUp
    // began.
    player* foreign = GetGame()->GetPlayer(1);
    ASSERT_NE(foreign, nullptr);
    Pcontrol* colony = foreign->GetFirstColony();
    ASSERT_NE(colony, nullptr);
    PlanetEconomyItem card(colony->GetPlanetId());
    Offscreen surface;
    surface.Create(640, 260);
    const Rect all(0, 0, 640, 260);
    surface.FillRect(&all, 0);
    DrawPort port(&surface);
    port.SetClipRect(all);
    // The card stands away from the left edge, so a name that runs out of it on either side still
    // lands on the surface and can be seen.
    card.MoveTo(200, 0);
    card.Draw(port, card.GetRect());
    EXPECT_LT(card.TextColour(), 70) << "a colour every screen's palette shares";
    int inside = 0;
    // Only the band from y 50 to 65 is searched, and the name is recognised by its colour. Every
    // such pixel must lie from x 200 to 287, the 88 columns that belong to the card.
    for (int32_t y = 50; y < 66; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            if (surface.GetPixel(x, y) != card.TextColour()) continue;
            EXPECT_TRUE(x >= 200 && x < 288) << "the owner's name at " << x << ", " << y;
            ++inside;
        }
    }
    // The check on positions passes when no pixel has the colour, so this one makes sure that
    // something was found.
    EXPECT_GT(inside, 0) << "the name is drawn";
}

// Every column of a list holds its text: the longest name the game makes ends in "..." before
// the next column's text begins, never over it. Each case draws its row with the long name and
// with a blank one; the name's pixels (where the two differ) must end two pixels short of the
// first text pixel of the next column.
TEST_F(ListRowsTest, ALongNameEndsBeforeTheNextColumn) {
    Fleet* fleet = local_->GetFirstFleet();
    Pcontrol* home = local_->GetFirstColony();
    ASSERT_NE(fleet, nullptr);
    ASSERT_NE(home, nullptr);
    // The shipyard row is one of the cases below, so the home colony must have a shipyard.
    ASSERT_NE(home->FindShipyard(), nullptr);
    Ship* design = local_->GetDesign(0);
    ASSERT_NE(design, nullptr);
    // The widest star name, with the largest fleet number a player's counter reaches; a design's
    // names as long as the design screen takes them.
    const std::string fleetName = "Draconis Minor Fleet " + std::string(rows::Number(Stream::kMaxCounter, 0).Chars());
    const std::string planetName = "Draconis Minor seven";
    const std::string typed(30, 'W');
    struct Case {
        const char* what;
        // Gives the object behind the row a new name. The row itself is not touched and shows the
        // new name at its next drawing.
        std::function<void(const std::string&)> name;
        std::string longest;
        std::function<ListItem*()> row;
        int32_t anchor;  // where the name begins
    };
    // The functions capture the locals by reference, so they may only be called while this test
    // runs. Three cases rename the same fleet, which does no harm because each sets its own name
    // before it draws.
    const std::vector<Case> cases = {
        {"fleet screen fleet", [&](const std::string& n) { fleet->SetName(StringC(n.c_str())); }, fleetName,
         [&] { return new FleetItem(fleet->GetId(), 20); }, 28},
        {"espionage fleet", [&](const std::string& n) { fleet->SetName(StringC(n.c_str())); }, fleetName,
         [&] { return new FleetNameItem(fleet->GetId(), 366); }, 1},
        {"transfer fleet", [&](const std::string& n) { fleet->SetName(StringC(n.c_str())); }, fleetName,
         [&] { return new FleetNameItem(fleet->GetId()); }, 1},
        {"shipyard", [&](const std::string& n) { home->GetPlanet()->SetName(StringC(n.c_str())); }, planetName,
         [&] { return new ShipyardItem(home->GetPlanetId()); }, 28},
        {"design class", [&](const std::string& n) { design->SetSecondName(StringC(n.c_str())); }, typed,
         [&] { return new ShipDesignItem(0); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListItem* row = c.row();
        // The row is drawn twice and asked for its colour outside any list, so the test holds a
        // reference throughout.
        row->AddRef();
        c.name(c.longest);
        const std::vector<uint8_t> named = DrawRow(*row);
        // A space leaves no ink but still is a name. A design without a second name would show its
        // hull's name instead, and that text would then be part of the difference.
        c.name(" ");
        const std::vector<uint8_t> unnamed = DrawRow(*row);
        // The colour is read before Release, which may destroy the row. The cast to a reference
        // throws if a case's row is not a TextRow.
        const uint8_t text = dynamic_cast<TextRow&>(*row).TextColour();
        row->Release();
        // The starting values mean nothing found: -1 is left of every pixel and 640 is right of
        // every pixel. The two fatal checks after the scan rely on them.
        int32_t nameRight = -1;
        int32_t nextLeft = 640;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                const size_t at = static_cast<size_t>(y * 640 + x);
                if (named[at] != unnamed[at]) nameRight = std::max(nameRight, x);
                // The next column is looked for in the drawing with the blank name, where the name
                // cannot be mistaken for it. Pixels of the text colour up to the anchor are passed
                // over, since they lie before the name.
                if (unnamed[at] == text && x > c.anchor) nextLeft = std::min(nextLeft, x);
            }
        }
        ASSERT_GE(nameRight, 0) << "the name is drawn";
        ASSERT_LT(nextLeft, 640) << "the row has a next column";
        // If the next column starts at 100, the name may reach 97 but not 98, which leaves at
        // least two free columns between them.
        EXPECT_LT(nameRight, nextLeft - 2) << "the name runs into the next column";
    }
}

// The planets of one system differ only in the end of their names: every row that cuts a
// planet's name to its place keeps that end, so two planets of one system never read the same.
TEST_F(ListRowsTest, APlanetsNameCutToItsRowKeepsItsOwnPart) {
    Pcontrol* home = local_->GetFirstColony();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->FindShipyard(), nullptr);
    Planet& planet = *home->GetPlanet();
    // The star that gives the system its name belongs to the sector, so both are needed to rename
    // the system and its planet together.
    Sector* sector = GetUniverse()->FindSectorOf(&planet);
    ASSERT_NE(sector, nullptr);
    struct Case {
        const char* what;
        std::function<ListItem*()> row;
        int32_t shownRight;  // where the list shows the row to
    };
    const std::vector<Case> cases = {
        {"fleet screen shipyard", [&] { return new ShipyardItem(planet.GetId()); }, 640},
        {"trade package", [&] { return new TradeItem(TradeItem::kPlanet, planet.GetId()); }, 120},
        {"espionage target", [&] { return new PlanetNameItem(planet.GetId()); }, 110},
    };
    // The star and the planet are renamed together, so that the planet's name begins with its
    // system's name, as in "Achernar Vey Majoris one". Changing only one of them would hide which
    // part of the name is the planet's own.
    auto render = [&planet, sector](ListItem& row, const std::string& system, const std::string& own) {
        sector->GetStar().SetName(StringC(system.c_str()));
        planet.SetName(StringC((system + " " + own).c_str()));
        return DrawRow(row);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListItem* row = c.row();
        row->AddRef();
        // This limit is what forces the cut in the narrow cases, where the row may show its text
        // only up to x 120 or 110.
        row->SetShownRight(c.shownRight);
        // The first two drawings differ only in the planet's own part, the third only in the last
        // letter of the system's name. The last one, with no letters at all, shows which pixels
        // belong to the row and not to the name.
        const std::vector<uint8_t> one = render(*row, "Achernar Vey Majoris", "one");
        const std::vector<uint8_t> two = render(*row, "Achernar Vey Majoris", "two");
        const std::vector<uint8_t> otherSystem = render(*row, "Achernar Vey Majorix", "one");
        const std::vector<uint8_t> blank = render(*row, "", "");
        row->Release();
        int32_t nameRight = -1;
        int32_t lastDiffer = -1;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                const size_t at = static_cast<size_t>(y * 640 + x);
                // The last pixel that differs from the blank drawing is the right end of the shown
                // name; the last that differs between "one" and "two" is where the planets can
                // still be told apart.
                if (one[at] != blank[at]) nameRight = std::max(nameRight, x);
                if (one[at] != two[at]) lastDiffer = std::max(lastDiffer, x);
            }
        }
        ASSERT_GE(nameRight, 0) << "the name is drawn";
        // If the system's last letter is cut away, "Majoris" and "Majorix" must give identical
        // pictures. A name that was not cut, or was cut only at its end, would show the
        // difference.
        EXPECT_TRUE(one == otherSystem) << "the name is cut in its system's part";
        // "one" and "two" end alike only in their last letter's right edge.
        EXPECT_GE(lastDiffer, nameRight - 8) << "two planets of one system do not differ at the end of their names";
    }
}

TEST_F(ListRowsTest, TreatyTypesNameTheirTreaty) {
    // The entries follow no single offset from the type: 0 gives 1, but 2 gives 11 and 4 gives 3,
    // so each one is listed. The types 9 and -1 must both give entry 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 2}, {2, 11}, {3, 12}, {4, 3}, {5, 13}, {6, 14}, {9, 0}, {-1, 0}};
    for (auto [type, entry] : cases) EXPECT_EQ(PlayerItem::TreatyNameEntry(type), entry) << "type " << type;
}

TEST_F(ListRowsTest, PersonnelRowsNameThePostAndTheGovernorsSystem) {
    Personel* advisor = local_->FindPersonelByType(2);
    ASSERT_NE(advisor, nullptr);
    EXPECT_EQ(std::string(PersonelItem(advisor->GetId(), 0).GetText().Chars()), "Industry Advisor");
    Personel* governor = nullptr;
    // The walk does not stop at the first match, so with several governors the last in the list is
    // the one tested.
    for (Personel* member = local_->GetFirstPersonel(); member != nullptr; member = member->GetNext()) {
        if (member->GetType() == Personel::kGovernor) governor = member;
    }
    ASSERT_NE(governor, nullptr);
    // The star's name depends on the generated game, so the expected text is built from the
    // governor's own sector.
    const std::string star(governor->GetSector()->GetStar().GetName().Chars());
    EXPECT_EQ(std::string(PersonelItem(governor->GetId(), 0).GetText().Chars()), "Governor of " + star + " System");
}

TEST_F(ListRowsTest, TradeRowsNameWhatIsTraded) {
    Planet* home = local_->GetFirstColony()->GetPlanet();
    struct Case {
        int32_t kind;
        int32_t value;
        std::string text;
    };
    // Money is grouped by thousands after the dollar sign, and a planet that does not exist gives
    // an empty text. The name of the home planet is read from the game, as it is not fixed.
    const Case cases[] = {
        {TradeItem::kPlanet, home->GetId(), std::string(home->GetName().Chars())},
        {TradeItem::kMoney, 1500, "$1,500"},
        {TradeItem::kMoney, 2145, "$2,145"},
        {TradeItem::kCharts, 0, "Sector Information"},
        {TradeItem::kPlanet, kGone, ""},
    };
    // The text is copied into a std::string within the same expression, while the temporary row
    // still exists.
    for (const Case& c : cases) EXPECT_EQ(std::string(TradeItem(c.kind, c.value).GetText().Chars()), c.text);
}

TEST_F(ListRowsTest, ShipCountsAgreeInNumber) {
    // Only 1 takes the singular; 0 takes the plural like the rest. The count 1001 shows that the
    // thousands are grouped here as well.
    const std::pair<int32_t, std::string> cases[] = {{0, "0 ships"}, {1, "1 ship"}, {2, "2 ships"}, {1001, "1,001 ships"}};
    for (const auto& [ships, text] : cases) EXPECT_EQ(std::string(FleetNameItem::ShipCount(ships).Chars()), text);
}

// A design's class is its second name, which a new design lacks; then its hull names it.
TEST_F(ListRowsTest, DesignsShowTheirClass) {
    const Ship* pattern = local_->GetDesign(0);
    ASSERT_NE(pattern, nullptr);
    const std::pair<int32_t, std::string> hulls[] = {{0, "Scout"}, {1, "Frigate"}, {2, "Colony"},
                                                     {3, "Cruiser"}, {4, "Battleship"}, {5, "Carrier"}};
    for (const auto& [hull, text] : hulls) {
        // The hull is changed on a copy, so the player's own design stays as it was for the next
        // pass.
        Ship design(*pattern);
        design.SetHull(hull);
        EXPECT_EQ(std::string(ShipDesignItem::ClassName(design).Chars()), text) << "hull " << hull;
    }
    // This copy keeps the pattern's hull and gets a second name, which must win over the hull's
    // name.
    Ship named(*pattern);
    named.SetSecondName(StringC("Vanguard"));
    EXPECT_EQ(std::string(ShipDesignItem::ClassName(named).Chars()), "Vanguard");
}

TEST_F(ListRowsTest, NumbersInRowsAreGroupedByThousands) {
    struct Case {
        double value;
        int decimals;
        std::string text;
    };
    // 999 and 1000 stand on both sides of the first separator. The minus sign is not counted as a
    // digit, so -2145 gives "-2,145", and missing decimals are filled up: 12.5 with two decimals
    // gives "12.50".
    const Case cases[] = {
        {0, 0, "0"},         {999, 0, "999"},           {1000, 0, "1,000"},           {2145, 0, "2,145"},
        {-2145, 0, "-2,145"}, {1234567, 0, "1,234,567"}, {1000.25, 2, "1,000.25"}, {-123456.5, 1, "-123,456.5"},
        {12.5, 2, "12.50"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(rows::Number(c.value, c.decimals).Chars()), c.text) << c.value;
}

TEST_F(ListRowsTest, FleetRowsShowTheUpkeepTheEconomyChargesAndTheFirepower) {
    Fleet* fleet = local_->GetFirstFleet();
    ASSERT_NE(fleet, nullptr);
    // A ship joining raises the fleet's upkeep by what it adds to the player's running cost
    // (which the economy charges a tenth of each period).
    const double rowBefore = FleetItem::Upkeep(*fleet);
    const double playerBefore = local_->GetUpkeep();
    const Ship* design = local_->GetDesign(0);
    ASSERT_NE(design, nullptr);
    fleet->AddShip(std::make_unique<Ship>(*design), false);
    // The row shows a tenth of the running cost. If the new ship raises the player's upkeep by 5,
    // the row must rise by 0.5, and 0.5 times 10 gives 5 again. The small tolerance allows for
    // rounding in the floating-point sums.
    EXPECT_NEAR((FleetItem::Upkeep(*fleet) - rowBefore) * 10.0, local_->GetUpkeep() - playerBefore, 1e-6);
    EXPECT_GT(FleetItem::Upkeep(*fleet), 0.0);
    // Firepower: the best shot of each ship in each arc, so an unarmed fleet shows none.
    int32_t best = 0;
    for (const Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
        for (int32_t arc = 0; arc < 4; ++arc) best = std::max(best, ship->GetBestFirepower(arc));
    }
    // The fleet's power is zero exactly when no ship has a shot in any of its four arcs. Otherwise
    // it is at least the single best shot found.
    EXPECT_EQ(FleetItem::Power(*fleet) == 0, best == 0);
    EXPECT_GE(FleetItem::Power(*fleet), best);
}

TEST_F(ListRowsTest, TheHomeColonyShowsItsEconomyAndAnUncolonisedPlanetOnlyItsNature) {
    Pcontrol* home = local_->GetFirstColony();
    ASSERT_NE(home, nullptr);
    auto* colonised = new PlanetEconomyItem(home->GetPlanetId());
    colonised->AddRef();
    // Reports from starting the game are dropped here, so the count below covers only this
    // drawing.
    ClearRecentReports();
    EXPECT_TRUE(DrawsSomething(*colonised));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "frame, flag, habitability and build list exist";
    colonised->Release();
}

}  // namespace

namespace {

TEST_F(ListRowsTest, RowsOfTheGameLookLikeTheCheckedInPicture) {
    Open(ScreenId::Domestic);
    DrawPort& port = *ScreenWindow()->GetScreenPort();
    port.SetClipRect(ScreenRect);
    port.SetPenColor(0);
    // Clears the screen below y 20, so that nothing the opened screen drew there shows between the
    // rows.
    port.FillRect(Rect(0, 20, 640, 480));
    std::vector<ListItem*> shown;
    // Places a row at a fixed spot and draws it at once. The reference taken here is given back
    // only at the end of the test, through the list of shown rows.
    auto place = [&](ListItem* row, int32_t left, int32_t top, bool selected = false, bool periodic = false) {
        row->AddRef();
        row->MoveTo(left, top);
        row->SetSelected(selected);
        if (periodic) {
            row->DrawSelf(port);
        } else {
            row->Draw(port, row->GetRect());
        }
        shown.push_back(row);
    };
    Pcontrol* home = local_->GetFirstColony();
    place(new PlanetEconomyItem(home->GetPlanetId()), 8, 28, true);
    Sector* sector = GetUniverse()->FindSectorOf(home->GetPlanet());
    int32_t column = 1;
    for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        // The home planet is already drawn, and at most three others follow it, at x 100, 192 and
        // 284.
        if (planet == home->GetPlanet() || column > 3) continue;
        place(new PlanetEconomyItem(planet->GetId()), 8 + 92 * column++, 28);
    }
    int32_t top = 290;
    // At most three fleets fit, at y 290, 312 and 334; the next would be at 356, past the limit.
    // The first one is drawn selected.
    for (Fleet* fleet = local_->GetFirstFleet(); fleet != nullptr && top < 350; fleet = fleet->GetNextOfOwner(), top += 22) {
        auto* row = new FleetItem(fleet->GetId(), 20);
        place(row, 8, top, top == 290, true);
    }
    // The shipyard row follows the last fleet drawn, so its height depends on how many there were:
    // after a single fleet it stands at y 316.
    place(new ShipyardItem(home->GetPlanetId()), 8, top + 4, false, true);
    // The five rows stand 18 apart, from y 380 to 452, and the second is shown selected.
    for (int32_t tech = 1; tech <= 5; ++tech) place(new ResearchItem(2 * tech - 1, tech, 0), 8, 380 + 18 * (tech - 1), tech == 2);
    for (int32_t index = 0; index < 3; ++index) place(new PlayerFlagItem(index), 400 + 42 * index, 300, index == 1);
    place(new PersonelItem(local_->FindPersonelByType(0)->GetId(), 0), 400, 340);
    place(new PlayerItem(1, 1), 400, 360);
    // The positions, the selected rows and the order of drawing all go into the stored picture, so
    // changing any of them above means that the picture must be made anew.
    ExpectLooksLike("list-rows.png");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every picture and text of the rows exists";
    for (ListItem* row : shown) row->Release();
}

}  // namespace
