// One full redraw of the combat screen's battlefield: 100 of the player's ships against 100 of a
// computer player's, all within the view and some way into the fight (shots and explosions in
// flight), over the star background and the frame corners of the run folder's pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchShowcase.h"
#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatShip.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "screens/CombatView.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "universe/Universe.h"

namespace {

constexpr int32_t kShipsASide = 100;
constexpr int32_t kStepsFought = 120;

// Counts the pictures the units draw, to show the redraw holds the whole battle.
class CountingPort : public CombatDrawPort {
public:
    bool GetPictureSize(int32_t, int32_t& width, int32_t& height) override {
        width = 20;
        height = 20;
        return true;
    }
    void DrawPicture(int32_t id, const Point&, int32_t, int32_t) override {
        ++pictures;
        if (id >= kFirstShipPicture && id < kLastShipPicture) ++ships;
    }
    // Every frame moves on, as on a screen drawn at its pace.
    bool IsFrameDue(Stopwatch&) override { return true; }
    int32_t PickLook(int32_t) override { return 0; }
    static constexpr int32_t kFirstShipPicture = 1000;
    static constexpr int32_t kLastShipPicture = 17000;
    int32_t pictures = 0;
    int32_t ships = 0;
};

struct BattleScene {
    std::unique_ptr<ResourceFiles> resources;
    std::unique_ptr<OrvLook> look;
    std::unique_ptr<CombatView> view;
    Combat* battle = nullptr;
    DrawPort port;

    BattleScene() {
        StartShowcase(resources, look, 2, 16);
        Game& game = *GetGame();
        Sector& sector = *GetUniverse()->GetSector(0);
        auto fight = std::make_unique<Combat>();
        for (int32_t side = 0; side < 2; ++side) {
            Fleet* fleet = game.GetPlayer(side)->CreateFleet(sector.GetStar(), false);
            for (int32_t i = 0; i < kShipsASide; ++i) {
                Ship design;
                design.SetHull(1 + i % 4);
                for (int32_t category : {12, 13, 20}) design.AddSystem(ResearchMan::GetFirstTechOfCategory(category), Shipsys::kNoArc);
                design.AddSystem(ResearchMan::GetFirstTechOfCategory(15), 0);
                design.AddSystem(ResearchMan::GetFirstTechOfCategory(15), 0);
                fleet->AddShip(std::make_unique<Ship>(design), false);
            }
            fight->AddFleet(*fleet, side == 0 ? Combat::kLeftSide : Combat::kRightSide);
            fleet->SetCombat(fight.get());
        }
        battle = fight.get();
        game.AddCombat(std::move(fight));
        // Both lines face each other across the middle of one view's width of the field, 10 rows
        // of 10 ships a side, so every ship is drawn and both sides are within range.
        const Point corner(1200, 1000);
        for (int32_t owner = 0; owner < 2; ++owner) {
            int32_t n = 0;
            for (CombatObject* unit = battle->GetShips(owner).GetFirst(); unit != nullptr; unit = unit->GetNext(), ++n) {
                auto* ship = static_cast<CombatShip*>(unit);
                ship->ClearFootprint();
                ship->SetPosition(Point(corner.x + owner * 320 + (n % 10) * 28, corner.y + (n / 10) * 70));
                ship->MarkFootprint();
            }
        }
        for (int32_t step = 0; step < kStepsFought && !battle->Step(); ++step) {
        }
        view = std::make_unique<CombatView>(24001, Rect(CombatView::kFullLeft, 20, CombatView::kFullLeft + CombatView::kFullWidth,
                                                        20 + CombatView::kFullHeight));
        view->FinishCreateSelf();
        view->SuperShow(true);  // as its window shows it
        port.SetTarget(&GetMainOffscreen());
        view->SetPort(&port);
        view->SetCombat(battle);
        view->SetOrigin(Point(corner.x - 20, CombatView::Project(corner).y - 20));
    }
};

BattleScene& Scene() {
    static BattleScene scene;
    return scene;
}

void BM_CombatViewRedraw(benchmark::State& state) {
    BattleScene& scene = Scene();
    const Rect frame = scene.view->GetFrameRect();
    if (!scene.view->IsVisible()) {
        state.SkipWithError("the view is hidden and would draw nothing");
        return;
    }
    for (auto _ : state) {
        scene.view->DrawClipped(frame);
        benchmark::ClobberMemory();
    }
    int32_t ships = 0;
    for (int32_t owner = 0; owner < 2; ++owner) {
        for (CombatObject* unit = scene.battle->GetShips(owner).GetFirst(); unit != nullptr; unit = unit->GetNext()) ++ships;
    }
    CountingPort counted;
    scene.view->DrawUnits(counted);
    state.counters["ships"] = ships;
    state.counters["units"] = scene.battle->CountUnits();
    state.counters["pictures"] = counted.pictures;
    state.counters["ship_pictures"] = counted.ships;
}
BENCHMARK(BM_CombatViewRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
