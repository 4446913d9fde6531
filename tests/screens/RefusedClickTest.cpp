// Clicks on the universe screen, the fleet screen and its dialogs that the game does not carry out
// say why on the message bar; a click on a planet to settle it is read as the planet whatever
// flies over it; an order that is taken takes a refusal still on the bar away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "empire/player.h"
#include "foundation/Geometry.h"
#include "game/Game.h"
#include "game/P_Colonize.h"
#include "game/P_ShipAction.h"
#include "game/P_SndFlt.h"
#include "game/Packet.h"
#include "screens/FleetControlWin.h"
#include "screens/FleetNameItem.h"
#include "screens/Overview.h"
#include "screens/TranShipDlg.h"
#include "screens/UniverseWin.h"
#include "screens/UpgradeShipDlg.h"
#include "ui/Darklist.h"
#include "ui/KeyEvent.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace {

class RefusedClickTest : public ScreenHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    Universe& U() { return *GetUniverse(); }
    Planet& HomePlanet() { return *Local().GetColonyPlanets().front(); }

    // A fleet of the player's at the object (parked round it), of ships of the design slot.
    Fleet* FleetAt(UniverseObject& where, int32_t slot, int ships) {
        Fleet* fleet = Local().CreateFleet(where, false);
        for (int i = 0; i < ships; ++i) fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(slot)), false);
        return fleet;
    }
    static constexpr int32_t kColonyDesign = 2;
    // The first planet that passes the test; null when none does.
    Planet* PlanetWhere(const std::function<bool(Planet&)>& test) {
        for (int32_t i = 0; i < U().GetSectorCount(); ++i) {
            for (Planet* planet = U().GetSector(i)->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
                if (test(*planet)) return planet;
            }
        }
        return nullptr;
    }
    // A free planet the colony ships can settle.
    Planet* FreePlanet() {
        Fleet* probe = FleetAt(HomePlanet(), kColonyDesign, 1);
        Planet* planet = PlanetWhere([&](Planet& p) {
            return p.GetColony() == nullptr && p.GetAtmosphere() != Planet::kGiantAtmosphere && probe->CanColonize(p);
        });
        Local().DeleteFleet(probe, false);
        return planet;
    }

    // The universe screen on the planet's system in the large map, the fleet chosen and the map's
    // colonise cursor on; then a click on a pixel both the planet and the fleet over it hold,
    // nearer the planet's middle.
    void ColoniseClick(Fleet& ordered, Planet& planet, const Fleet& over) {
        Local().GetScreenSettings().SetUniverseViewMode(1);
        U().SetCurrentSector(U().FindSectorOf(&planet));
        ASSERT_NE(Open(ScreenId::Universe), nullptr);
        auto& map = *Find<Overview>(13100);
        ASSERT_EQ(map.GetMode(), Overview::kSectorMode);
        U().SetSelectedObject(&ordered);
        Pass();
        ClickControl(UniverseWin::kColonizeCursorButton);
        ASSERT_EQ(map.GetCursorMode(), Overview::kColonize);
        const Rect frame = map.GetFrameRect();
        const Point overAt = map.WorldToScreen(over.GetPosition());
        Point click(-1, -1);
        for (int32_t y = overAt.y - 20; y <= overAt.y + 20 && click.x < 0; ++y) {
            for (int32_t x = overAt.x - 20; x <= overAt.x + 20 && click.x < 0; ++x) {
                const Point world = Overview::ScreenToWorld(Point(x - frame.left, y - frame.top), frame, Overview::kSectorMode);
                if (over.GetBounds().ContainsPoint(world) && planet.GetBounds().ContainsPoint(world) &&
                    GetDistance(world, planet.GetPosition()) < GetDistance(world, over.GetPosition())) {
                    click = Point(x, y);
                }
            }
        }
        ASSERT_GE(click.x, 0) << "the fleet does not lie over the planet";
        Click(click.x, click.y);
    }

    Pane* DialogControl(int32_t id) {
        ViewCmnder* dialog = app_->GetDialog();
        return dialog != nullptr ? dialog->GetWindow()->FindById(id) : nullptr;
    }
    Darklist& DialogList(int32_t id) { return *dynamic_cast<Darklist*>(DialogControl(id)); }
    void ClickDialogControl(int32_t id) {
        Pane* pane = DialogControl(id);
        ASSERT_NE(pane, nullptr) << id;
        Click(pane->GetFrameRect().GetCenterX(), pane->GetFrameRect().GetCenterY());
    }
    // Rows may be wider than their list: a click near the left edge.
    void ClickRow(const ListItem* row) {
        ASSERT_NE(row, nullptr);
        Click(row->GetRect().left + 10, row->GetRect().GetCenterY());
    }
    static const ListItem* FleetRow(const Darklist& list, int32_t fleetId) {
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            const auto* fleet = dynamic_cast<const FleetNameItem*>(row);
            if (fleet != nullptr && fleet->GetFleetId() == fleetId) return row;
        }
        return nullptr;
    }

    // The text on the bar's line; empty with none.
    std::string LineText() const {
        const Message* shown = Bar().GetMessage(Bar().GetLineSlot());
        return shown != nullptr ? std::string(shown->GetText().Chars()) : std::string();
    }
    int FailureSounds() const {
        int count = 0;
        for (int32_t id : {35400, 35300, 34800, 34100, 35200}) count += Played(id);
        return count;
    }
    std::vector<P_SndFlt> SentOrders() const { return Sent<P_SndFlt>(kSendFleetPacket); }
    std::vector<P_ShipAction> SentShipActions(int32_t action) const {
        std::vector<P_ShipAction> sent;
        for (const P_ShipAction& packet : Sent<P_ShipAction>(kShipActionPacket)) {
            if (packet.GetAction() == action) sent.push_back(packet);
        }
        return sent;
    }
};

TEST_F(RefusedClickTest, AClickTheGameDoesNotCarryOutSaysWhyAndOneItTakesClearsTheRefusal) {
    struct Case {
        const char* what;
        // Sets the click up and gives it; the name a refusal on the bar must hold.
        std::function<std::string()> give;
        // Refused: words of the reason on the bar's line, and nothing is sent. Taken (null): the
        // words of a refusal that the line must not hold, and `sent` checks the order.
        const char* said;
        const char* unsaid;
        std::function<void()> sent;
    };
    Planet* planet = nullptr;
    // The last order sent settles the planet clicked.
    const auto colonisesThePlanet = [&] {
        ASSERT_FALSE(SentOrders().empty());
        EXPECT_EQ(SentOrders().back().GetKind(), P_SndFlt::kGoAndColonize);
        EXPECT_EQ(SentOrders().back().GetTargetId(), planet->GetId());
    };
    const Case cases[] = {
        {"Upgrade, a ship with no other finished design of its hull",
         [&] {
             Fleet* fleet = FleetAt(HomePlanet(), 0, 1);
             const Ship& ship = *fleet->GetFirstShip();
             for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
                 Ship* design = Local().GetDesign(slot);
                 if (design != nullptr && design->GetHullKind() == ship.GetHullKind()) design->SetDesignFinished(0);
             }
             U().SetSelectedObject(fleet);
             EXPECT_NE(Open(ScreenId::Fleets), nullptr);
             ClickControl(FleetControlWin::kUpgradeButton);
             EXPECT_EQ(app_->GetDialogKind(), DialogKind::Upgrade);
             EXPECT_EQ(DialogList(UpgradeShipDlg::kShipList).GetCount(), 1);
             EXPECT_EQ(DialogList(UpgradeShipDlg::kDesignList).GetCount(), 0);
             ClickDialogControl(UpgradeShipDlg::kUpgradeButton);
             return std::string(ship.GetName().Chars());
         },
         "no other finished design", nullptr, nullptr},
        {"Upgrade with no ship listed, the fleet under way",
         [&] {
             Fleet* fleet = FleetAt(HomePlanet(), 0, 1);
             fleet->AppendOrder(std::make_unique<CourseNode>(Course(&U().FindSectorOf(&HomePlanet())->GetStar())));
             U().SetSelectedObject(fleet);
             EXPECT_NE(Open(ScreenId::Fleets), nullptr);
             EXPECT_NE(app_->OpenDialog(DialogKind::Upgrade), nullptr);
             EXPECT_EQ(DialogList(UpgradeShipDlg::kShipList).GetCount(), 0);
             ClickDialogControl(UpgradeShipDlg::kUpgradeButton);
             return std::string(fleet->GetFirstShip()->GetName().Chars());
         },
         "under way", nullptr, nullptr},
        {"Colonise, a click on a gas giant with a fleet in its orbit",
         [&] {
             Planet* giant = PlanetWhere([](Planet& p) { return p.GetAtmosphere() == Planet::kGiantAtmosphere; });
             EXPECT_NE(giant, nullptr);
             Fleet* colony = FleetAt(U().FindSectorOf(giant)->GetStar(), kColonyDesign, 2);
             ColoniseClick(*colony, *giant, *FleetAt(*giant, 0, 1));
             return std::string(giant->GetName().Chars());
         },
         "gas giant", nullptr, nullptr},
        {"Colonise, a click on a free planet with a fleet in its orbit",
         [&] {
             planet = FreePlanet();
             EXPECT_NE(planet, nullptr);
             Fleet* colony = FleetAt(U().FindSectorOf(planet)->GetStar(), kColonyDesign, 2);
             ColoniseClick(*colony, *planet, *FleetAt(*planet, 0, 1));
             return std::string();
         },
         nullptr, "settle",
         colonisesThePlanet},
        {"Colonise, a click on the free planet the colony fleet orbits",
         [&] {
             planet = FreePlanet();
             EXPECT_NE(planet, nullptr);
             Fleet* colony = FleetAt(*planet, kColonyDesign, 2);
             ColoniseClick(*colony, *planet, *colony);
             return std::string();
         },
         nullptr, "settle",
         colonisesThePlanet},
        {"the Colonise button after the colonise key was refused",
         [&] {
             planet = FreePlanet();
             EXPECT_NE(planet, nullptr);
             Fleet* colony = FleetAt(U().FindSectorOf(planet)->GetStar(), kColonyDesign, 2);
             U().SetCurrentSector(U().FindSectorOf(planet));
             EXPECT_NE(Open(ScreenId::Universe), nullptr);
             // C with the fleet at the star: it orbits no planet, and the bar says so.
             U().SetSelectedObject(colony);
             Pass();
             KeyEvent key;
             key.code = 'c';
             Find<Overview>(13100)->HandleKeyPress(key);
             EXPECT_NE(LineText().find("orbits no planet"), std::string::npos) << LineText();
             U().SetSelectedObject(planet);
             Pass();
             ClickControl(UniverseWin::kColonizeButton);
             return std::string();
         },
         nullptr, "orbits no planet", colonisesThePlanet},
        {"Transfer into another fleet after one refused",
         [&] {
             Fleet* from = FleetAt(HomePlanet(), 0, 2);
             Fleet* to = FleetAt(HomePlanet(), 0, 1);
             U().SetSelectedObject(from);
             EXPECT_NE(Open(ScreenId::Fleets), nullptr);
             ClickControl(FleetControlWin::kTransferButton);
             EXPECT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
             // Into its own fleet first: refused. The right side first, as a fleet chosen there
             // chooses its first ship, which clears the left's.
             for (const Fleet* into : {from, to}) {
                 ClickRow(FleetRow(DialogList(TranShipDlg::kRightFleets), into->GetId()));
                 ClickRow(FleetRow(DialogList(TranShipDlg::kLeftFleets), from->GetId()));
                 ClickRow(DialogList(TranShipDlg::kLeftShips).GetFirst());
                 ClickDialogControl(TranShipDlg::kTransferButton);
                 if (into == from) {
                     EXPECT_NE(LineText().find("already"), std::string::npos) << LineText();
                 }
             }
             return std::string();
         },
         nullptr, "already", [&] { EXPECT_EQ(SentShipActions(P_ShipAction::kMoveToFleet).size(), 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        while (Fleet* fleet = Local().GetFirstFleet()) Local().DeleteFleet(fleet, false);
        link_.reset();
        Capture();
        const int failures = FailureSounds();
        const std::string name = c.give();
        const std::string line = LineText();
        if (c.said != nullptr) {
            EXPECT_NE(line.find(c.said), std::string::npos) << line;
            EXPECT_NE(line.find(name), std::string::npos) << line;
            EXPECT_EQ(FailureSounds(), failures + 1);
            EXPECT_TRUE(SentOrders().empty());
            EXPECT_TRUE(Sent<P_Colonize>(kColonizePacket).empty());
            EXPECT_TRUE(SentShipActions(P_ShipAction::kRefit).empty());
        } else {
            EXPECT_EQ(line.find(c.unsaid), std::string::npos) << line;
            c.sent();
        }
        app_->CloseDialog();
        link_.reset();
        Open(ScreenId::Hub);
    }
}

}  // namespace
