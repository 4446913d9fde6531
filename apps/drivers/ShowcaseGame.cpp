// The showcase game.
#include "drivers/ShowcaseGame.h"

#include <memory>

#include "combat/Combat.h"
#include "combat/CombatObject.h"
#include "rules/RaceResource.h"
#include "rules/Racetmpl.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/P_GSpin.h"
#include "empire/PlayerSetup.h"
#include "screens/CombatGroup.h"
#include "screens/CombatWin.h"
#include "screens/MessageBar.h"
#include "screens/Overview.h"
#include "shell/OrvApp.h"
#include "ui/Window.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace showcase {

namespace {
constexpr int32_t kPlayers = 4;
constexpr int32_t kSectors = 16;
constexpr int32_t kSeed = 20251;
constexpr int32_t kMessages = 9;
constexpr uint16_t kTicksAtOnce = 200;
constexpr int kMostChunks = 60;
constexpr int kMostTicksToBattle = 400;
constexpr int32_t kDesignScreen = 7;
constexpr uint16_t kFirstShownSpecies = 2;
constexpr int kMostBattleSteps = 2000;
}  // namespace

bool StageBattle(Game& game) {
    player* own = game.GetPlayer(0);
    player* other = game.GetPlayer(1);
    if (own == nullptr || other == nullptr) return false;
    own->SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
    other->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
    P_GSpin meeting(0, P_GSpin::kFleetBattle);
    meeting.SetSender(0);
    if (!meeting.Execute()) return false;
    for (int tick = 0; tick < kMostTicksToBattle && game.GetCombats().empty(); ++tick) game.RunTicks(1);
    if (game.GetCombats().empty()) return false;
    // The player leaves the fight to the computer, as its button does, so both sides close in.
    for (CombatObject* ship = game.GetCombats().front()->GetShips(0).GetFirst(); ship != nullptr; ship = ship->GetNext()) {
        CombatGroup::SendOrder(*ship, CombatGroup::kComputer, 0, Point(0, 0));
    }
    // Fought until the first unit is lost: the two sides are in the thick of it then.
    const int32_t key = game.GetCombats().front()->GetKey();
    for (int step = 0; step < kMostBattleSteps; ++step) {
        const Combat* battle = game.FindCombatByKey(key);
        if (battle == nullptr || battle->GetUnitsDestroyed() > 0) break;
        game.StepCombat();
    }
    return !game.GetCombats().empty();
}

void FillSetup(GameSetup& setup, int32_t players, int32_t sectors, int32_t seed) {
    setup.seed = seed;
    setup.sectorCount = sectors;
    setup.lastPlayerIndex = players - 1;
    setup.humanCount = 1;
    const uint16_t races = CountRaces();
    if (races == 0) throw Exception("the game data holds no species");
    for (int32_t i = 0; i < players; ++i) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % races)));
        if (resource == nullptr) throw Exception("a species record of the game data is not a species");
        const Racetmpl& race = resource->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
}

bool Show(int32_t screenId, int32_t dialogKind) {
    OrvApp* app = OrvApp::GetApp();
    if (app == nullptr) return false;
    // The screens before a game show without one: the galaxy preview never draws beside a game.
    if (screenId < OrvApp::kHubScreen && screenId != OrvApp::kVictoryScreen) {
        // The design screen edits the species the selection screen hands over: the one that
        // screen starts on.
        if (screenId == kDesignScreen && app->GetRaceTemplate() == nullptr) {
            auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(kFirstShownSpecies));
            if (resource == nullptr) return false;
            app->SetRaceTemplate(resource->GetRace());
        }
        return app->SetScreen(screenId, false) != nullptr;
    }
    GameSetup setup;
    FillSetup(setup, kPlayers, kSectors, kSeed);
    app->StartNewGame(setup);
    MessageBar* bar = app->GetMessageBar();
    for (int chunk = 0; chunk < kMostChunks && bar->CountMessages() < kMessages; ++chunk) GetGame()->RunTicks(kTicksAtOnce);
    // The picture holds still: no tick moves the date or the news.
    if (GameTimer* timer = GetGameTimer()) timer->Unregister();
    if (screenId == CombatWin::kScreenId && !StageBattle(*GetGame())) return false;
    if (app->SetScreen(screenId, true) == nullptr) return false;
    if (dialogKind >= 0) return app->OpenDialog(dialogKind) != nullptr;
    if (screenId >= OrvApp::kFirstBarScreen) {
        bar->SetMode(MessageBar::kUnfolded);
        bar->Refresh();
    }
    return true;
}

std::vector<MapPoint> SelectionPoints() {
    std::vector<MapPoint> points;
    OrvApp* app = OrvApp::GetApp();
    Window* window = app != nullptr ? app->GetScreenWindow() : nullptr;
    Universe* universe = GetUniverse();
    Sector* sector = universe != nullptr ? universe->GetCurrentSector() : nullptr;
    player* local = GetLocalPlayer();
    if (window == nullptr || sector == nullptr || local == nullptr) return points;
    Overview* map = nullptr;
    for (int32_t id : {13100, 13101}) {
        auto* found = dynamic_cast<Overview*>(window->FindById(id));
        if (found != nullptr && found->GetMode() == Overview::kSectorMode && map == nullptr) map = found;
    }
    if (map == nullptr) return points;
    // A planet no fleet orbits, so the click cannot pick the fleet instead.
    const Fleet* fleet = nullptr;
    for (Fleet* f = sector->GetFirstFleet(); f != nullptr && fleet == nullptr; f = f->GetNextInSector()) {
        if (f->GetOwner() == static_cast<UniverseOwner*>(local)) fleet = f;
    }
    const Planet* planet = nullptr;
    for (const Planet* p = sector->GetFirstPlanet(); p != nullptr; p = p->GetNext()) {
        bool orbited = false;
        for (Fleet* f = sector->GetFirstFleet(); f != nullptr; f = f->GetNextInSector()) {
            orbited |= f->GetParent() == static_cast<const UniverseObject*>(p);
        }
        if (!orbited && planet == nullptr) planet = p;
    }
    if (planet != nullptr) points.push_back({"planet", map->WorldToScreen(planet->GetPosition())});
    if (fleet != nullptr) points.push_back({"fleet", map->WorldToScreen(fleet->GetPosition())});
    points.push_back({"star", map->WorldToScreen(sector->GetStar().GetPosition())});
    if (sector->GetWormholeCount() > 0) {
        points.push_back({"wormhole", map->WorldToScreen(sector->GetWormhole(0)->GetPosition())});
    }
    return points;
}

}  // namespace showcase
