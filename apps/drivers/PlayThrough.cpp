// The scripted player.
#include "drivers/PlayThrough.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "game/AppState.h"
#include "ai/AI_TAndT.h"
#include "combat/Combat.h"
#include "combat/CombatMarker.h"
#include "combat/CombatObject.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "game/Game.h"
#include "design/BuildShipDlg.h"
#include "design/OptionWin.h"
#include "design/ShipBuildPane.h"
#include "design/ShipDesWin.h"
#include "design/VictoryWin.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "screens/ForeignWin.h"
#include "screens/Overview.h"
#include "screens/TradeItemsDlg.h"
#include "screens/ViewProposalDlg.h"
#include "universe/Ship.h"
#include "screens/SurfaceWin.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "platform/EventSource.h"
#include "platform/InputHand.h"
#include "platform/SystemServices.h"
#include "platform/VirtualKey.h"
#include "shell/OrvApp.h"
#include "ui/ItemList.h"
#include "ui/Pane.h"
#include "ui/View.h"
#include "ui/ValueControl.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

namespace {

constexpr uint32_t kGestureGapMs = 60;
constexpr uint32_t kTickMs = 20;
// Enough sectors that a colony ship finds a planet near home, few enough for a short game.
constexpr int32_t kPlaySectors = 8;

OrvApp& App() { return *OrvApp::GetApp(); }


// The local player while a game runs.
player* LocalPlayer() { return IsGameRunning() ? GetLocalPlayer() : nullptr; }

bool IsGameScreenShown() {
    return OrvApp::GetApp() != nullptr && IsGameRunning() && App().IsGameScreenActive();
}

int32_t CountOwnColonies() {
    player* local = LocalPlayer();
    return local != nullptr ? local->CountColonies() : 0;
}

int32_t CountResearchProjects() {
    player* local = LocalPlayer();
    const ResearchMan* research = local != nullptr ? local->GetResearchMan() : nullptr;
    if (research == nullptr) return 0;
    int32_t count = 0;
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) count += research->GetProject(slot).IsActive() ? 1 : 0;
    return count;
}

// The first own fleet that passes the test.
template <class Test>
Fleet* FindOwnFleet(Test test) {
    player* local = LocalPlayer();
    for (Fleet* fleet = local != nullptr ? local->GetFirstFleet() : nullptr; fleet != nullptr;
         fleet = fleet->GetNextOfOwner()) {
        if (test(*fleet)) return fleet;
    }
    return nullptr;
}

Fleet* FindColonyFleet() {
    return FindOwnFleet([](const Fleet& fleet) { return fleet.CountColonyShips() > 0; });
}

bool IsFleetUnderWay() {
    const Fleet* fleet = FindColonyFleet();
    return fleet != nullptr && fleet->HasOrders();
}

// An own fleet without colony ships.
Fleet* FindWarFleet() {
    return FindOwnFleet([](const Fleet& fleet) { return fleet.CountColonyShips() == 0 && fleet.CountShips() > 0; });
}

// Wormhole jumps from one sector to another for a fleet whose range allows the route, or -1.
int32_t JumpsInReach(Universe& universe, const Sector& from, const Sector& to, const Fleet& fleet) {
    if (&from == &to) return 0;
    Universe::Path path;
    universe.FindRoute(from, to, path);
    if (!universe.CanReach(from, to, path, fleet)) return -1;
    return universe.GetJumpDistance(from.GetIndex(), to.GetIndex());
}

// The planet of the other empire's colony fewest jumps away that the fleet can reach.
Planet* FindEnemyPlanet(const Fleet& fleet) {
    Game* game = IsGameRunning() ? GetGame() : nullptr;
    player* local = game != nullptr ? GetLocalPlayer() : nullptr;
    if (local == nullptr) return nullptr;
    Universe& universe = game->GetUniverse();
    Sector* from = universe.FindSectorOf(&fleet);
    if (from == nullptr) return nullptr;
    Planet* best = nullptr;
    int32_t fewest = Universe::kMaxSectors;
    for (int32_t index = 0; index < game->GetPlayerCount(); ++index) {
        player* other = game->GetPlayer(index);
        if (other == nullptr || other == local || other->IsEliminated()) continue;
        for (Pcontrol* colony = other->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
            Sector* there = universe.FindSectorOf(colony->GetPlanet());
            if (there == nullptr) continue;
            const int32_t jumps = JumpsInReach(universe, *from, *there, fleet);
            if (jumps >= 0 && jumps < fewest) {
                fewest = jumps;
                best = colony->GetPlanet();
            }
        }
    }
    return best;
}

// A sector where a battle runs.
Sector* FindBattleSector() {
    Game* game = IsGameRunning() ? GetGame() : nullptr;
    if (game == nullptr) return nullptr;
    Universe& universe = game->GetUniverse();
    for (int32_t index = 0; index < universe.GetSectorCount(); ++index) {
        Sector* sector = universe.GetSector(index);
        if (sector != nullptr && sector->GetFirstCombatMarker() != nullptr) return sector;
    }
    return nullptr;
}

constexpr const char* kDesignName = "Lancer";
constexpr const char* kSaveName = "Playthrough";

bool IsBrowsingDesigns() {
    auto* screen = OrvApp::GetApp() != nullptr ? dynamic_cast<ShipDesWin*>(App().GetScreen()) : nullptr;
    return screen == nullptr || screen->IsBrowsing();
}

// The slot of the local empire's finished design of that name, or -1.
int32_t FindOwnDesign(const char* name) {
    player* local = LocalPlayer();
    if (local == nullptr) return -1;
    for (int32_t slot = 0; slot < 100; ++slot) {
        const Ship* design = local->GetDesign(slot);
        if (design != nullptr && design->IsDesignFinished() != 0 && design->GetName() == StringC(name)) return slot;
    }
    return -1;
}

// The game's date in steps (a hundred a year).
int32_t DateSteps() {
    Game* game = IsGameRunning() ? GetGame() : nullptr;
    return game != nullptr ? game->GetDate().GetYear() * 100 + game->GetDate().GetTenths() : 0;
}

// The computer empire still in the game.
player* OtherEmpire() {
    Game* game = IsGameRunning() ? GetGame() : nullptr;
    player* local = game != nullptr ? GetLocalPlayer() : nullptr;
    for (int32_t index = 0; local != nullptr && index < game->GetPlayerCount(); ++index) {
        player* other = game->GetPlayer(index);
        if (other != nullptr && other != local && !other->IsEliminated()) return other;
    }
    return nullptr;
}

// The own colony with a shipyard that builds nothing.
Pcontrol* FindOwnShipyard() {
    player* local = LocalPlayer();
    for (Pcontrol* colony = local != nullptr ? local->GetFirstColony() : nullptr; colony != nullptr;
         colony = colony->GetNext()) {
        if (colony->FindShipyard() != nullptr) return colony;
    }
    return nullptr;
}

// The own colony the planet screen shows.
Pcontrol* ShownOwnColony() {
    auto* screen = OrvApp::GetApp() != nullptr ? dynamic_cast<SurfaceWin*>(App().GetScreen()) : nullptr;
    Planet* planet = screen != nullptr && IsGameRunning() ? screen->GetPlanet() : nullptr;
    auto* colony = planet != nullptr ? dynamic_cast<Pcontrol*>(planet->GetColony()) : nullptr;
    return colony != nullptr && colony->GetOwner() == GetLocalPlayer() ? colony : nullptr;
}

// A planet nobody holds that the fleet's colony ship can settle.
Planet* FindSettlement(const Sector& sector, const Fleet& fleet) {
    for (Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        if (planet->GetOwner() == nullptr && fleet.CanColonize(*planet)) return planet;
    }
    return nullptr;
}

// The map pane of the screen that shows the mode.
Overview* FindMap(int32_t mode) {
    for (int32_t id : {13100, 13101}) {
        auto* map = dynamic_cast<Overview*>(PlayThrough::FindShownControl(id));
        if (map != nullptr && map->GetMode() == mode) return map;
    }
    return nullptr;
}

bool ScreenIs(ScreenId id) { return OrvApp::GetApp() != nullptr && App().GetScreenId() == id && App().GetScreen() != nullptr; }

void Say(const std::string& text) { platform::DebugOutput("Playthrough: " + text + "\n"); }

Pane* FindIn(ViewCmnder* controller, int32_t id) {
    if (controller == nullptr || controller->GetWindow() == nullptr) return nullptr;
    Pane* pane = controller->GetWindow()->FindById(id);
    if (pane == nullptr || !pane->IsVisible() || !pane->IsEnabled()) return nullptr;
    // Shown only when every view above it is.
    for (View* view = pane->GetSuperView(); view != nullptr; view = view->GetSuperView()) {
        if (!view->IsVisible()) return nullptr;
    }
    return pane;
}

}  // namespace

PlayThrough::PlayThrough(platform::InputHand& hand) : hand_(hand) {}

PlayThrough::~PlayThrough() { Unregister(); }

Pane* PlayThrough::FindShownControl(int32_t id) {
    if (OrvApp::GetApp() == nullptr) return nullptr;
    if (Pane* pane = FindIn(App().GetDialog(), id)) return pane;
    return FindIn(App().GetScreen(), id);
}

bool PlayThrough::FindControlCentre(int32_t id, int32_t& x, int32_t& y) {
    Pane* pane = FindShownControl(id);
    if (pane == nullptr) return false;
    // Frames are kept in screen points, however deep the pane and wherever its window is.
    x = pane->GetFrameOrigin().x + pane->GetFrameSize().x / 2;
    y = pane->GetFrameOrigin().y + pane->GetFrameSize().y / 2;
    return true;
}

void PlayThrough::Start() {
    startedAt_ = platform::Milliseconds();
    QueueGame();
    Register();
}

int32_t PlayThrough::MsUntilDue() const { return finished_ ? 1000 : static_cast<int32_t>(kTickMs); }

void PlayThrough::Add(std::string name, std::function<bool()> ready, std::function<bool()> act, uint32_t timeoutMs) {
    steps_.push_back(Step{std::move(name), std::move(ready), std::move(act), timeoutMs});
}

void PlayThrough::WaitFor(std::string name, std::function<bool()> ready, uint32_t timeoutMs) {
    Add(std::move(name), std::move(ready), [] { return true; }, timeoutMs);
}

void PlayThrough::OpenByKey(std::string name, int functionKey) {
    Add(std::move(name), [] { return IsGameScreenShown(); }, [this, functionKey] {
        PressKey(platform::FunctionKey(functionKey));
        return true;
    });
}

void PlayThrough::Fail(const std::string& why) {
    if (finished_) return;
    failure_ = why;
    Say("FAILED: " + why);
    finished_ = true;
    passed_ = false;
    platform::Events().PostQuit();
}

void PlayThrough::Finish() {
    finished_ = true;
    passed_ = true;
    char line[96];
    std::snprintf(line, sizeof line, "passed after %u ms", static_cast<unsigned>(platform::Milliseconds() - startedAt_));
    Say(line);
    platform::Events().PostQuit();
}

void PlayThrough::Tick() {
    if (finished_) return;
    const uint32_t now = platform::Milliseconds();
    // The hand finishes its gestures before the player looks again.
    if (!gestures_.empty()) {
        if (now < nextGestureAt_) return;
        const Gesture gesture = gestures_.front();
        gestures_.pop_front();
        nextGestureAt_ = now + kGestureGapMs;
        switch (gesture.kind) {
        case Gesture::Kind::Move: hand_.MoveTo(gesture.x, gesture.y); break;
        case Gesture::Kind::Down: hand_.Button(true, gesture.right, gesture.doubleClick); break;
        case Gesture::Kind::Up: hand_.Button(false, gesture.right, false); break;
        case Gesture::Kind::KeyDown: hand_.Key(gesture.key, true); break;
        case Gesture::Kind::KeyUp: hand_.Key(gesture.key, false); break;
        case Gesture::Kind::Text: hand_.Type(gesture.text); break;
        }
        return;
    }
    if (steps_.empty()) {
        Finish();
        return;
    }
    Step& step = steps_.front();
    if (!stepStarted_) {
        stepStarted_ = true;
        stepStartedAt_ = now;
    }
    if (now - stepStartedAt_ > step.timeoutMs) {
        Fail("step \"" + step.name + "\" waited too long");
        return;
    }
    if (!step.ready()) return;
    if (!step.act()) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s (%u ms)", step.name.c_str(), static_cast<unsigned>(now - startedAt_));
    Say(line);
    steps_.pop_front();
    stepStarted_ = false;
}

void PlayThrough::Click(int32_t x, int32_t y, bool right) {
    Gesture move(Gesture::Kind::Move);
    move.x = x;
    move.y = y;
    gestures_.push_back(move);
    Gesture down(Gesture::Kind::Down);
    down.right = right;
    gestures_.push_back(down);
    Gesture up(Gesture::Kind::Up);
    up.right = right;
    gestures_.push_back(up);
}

void PlayThrough::DoubleClick(int32_t x, int32_t y) {
    Click(x, y);
    Gesture down(Gesture::Kind::Down);
    down.doubleClick = true;
    gestures_.push_back(down);
    gestures_.push_back(Gesture(Gesture::Kind::Up));
}

bool PlayThrough::ClickControl(int32_t id) {
    int32_t x = 0;
    int32_t y = 0;
    if (!FindControlCentre(id, x, y)) return false;
    Click(x, y);
    return true;
}

void PlayThrough::PressKey(int32_t key) {
    Gesture down(Gesture::Kind::KeyDown);
    down.key = key;
    gestures_.push_back(down);
    Gesture up(Gesture::Kind::KeyUp);
    up.key = key;
    gestures_.push_back(up);
}

void PlayThrough::TypeText(const std::string& text) {
    Gesture typed(Gesture::Kind::Text);
    typed.text = text;
    gestures_.push_back(typed);
}

// One click at a time: the current sector to the fleet's, the fleet selected, then the colonise
// cursor and the planet; or, with no planet to settle there, the fleet sent to the nearest sector
// that has one. True once the planet is clicked.
bool PlayThrough::OrderColonyShip() {
    Fleet* fleet = FindColonyFleet();
    Game* game = GetGame();
    if (fleet == nullptr || game == nullptr) return false;
    Universe& universe = game->GetUniverse();
    Sector* home = universe.FindSectorOf(fleet);
    if (home == nullptr) return false;
    Planet* target = FindSettlement(*home, *fleet);
    Sector* destination = nullptr;
    if (target == nullptr) {
        // The nearest sector by jumps that the fleet can reach and that has a planet to settle.
        int32_t fewest = Universe::kMaxSectors;
        for (int32_t index = 0; index < universe.GetSectorCount(); ++index) {
            Sector* other = universe.GetSector(index);
            if (other == nullptr || other == home || FindSettlement(*other, *fleet) == nullptr) continue;
            const int32_t jumps = JumpsInReach(universe, *home, *other, *fleet);
            if (jumps > 0 && jumps < fewest) {
                fewest = jumps;
                destination = other;
            }
        }
        if (destination == nullptr) {
            Fail("the colony ship has no planet to settle within its reach");
            return false;
        }
    }
    if (!SelectOnMaps(*fleet)) return false;
    if (destination != nullptr) {
        SendSelectedFleet(*destination);
        return false;
    }
    return ClickWithCursor(Overview::kColonize, 13226, *target);
}

void PlayThrough::QueueGame() {
    constexpr int32_t kNewGame = 31100;
    constexpr int32_t kSinglePlayer = 31105;
    constexpr int32_t kAcceptSpecies = 11800;
    constexpr int32_t kSectors = 10002;
    constexpr int32_t kPlayers = 10003;
    constexpr int32_t kStartGame = 10100;

    WaitFor("the start screen", [] { return ScreenIs(ScreenId::Start); }, 120000);
    Add("New Game", [] { return FindShownControl(kNewGame) != nullptr; }, [this] { return ClickControl(kNewGame); });
    Add("Single Player", [] { return FindShownControl(kSinglePlayer) != nullptr; },
        [this] { return ClickControl(kSinglePlayer); });
    Add("accept a species", [] { return ScreenIs(ScreenId::SpeciesSelection) && FindShownControl(kAcceptSpecies) != nullptr; },
        [this] { return ClickControl(kAcceptSpecies); });
    // A small galaxy for two: the arrows step the values down to them.
    for (auto [id, wanted] : {std::pair{kPlayers, 2}, std::pair{kSectors, kPlaySectors}}) {
        Add(id == kPlayers ? "two players" : "a small galaxy", [] { return ScreenIs(ScreenId::Setup); },
            [this, id = id, wanted = wanted] {
                auto* control = dynamic_cast<ValueControl*>(FindShownControl(id));
                if (control == nullptr) return false;
                if (control->GetValue() <= std::max(wanted, control->GetMinimum())) return true;
                // The decrement arrow is at the left end of the control.
                int32_t x = 0;
                int32_t y = 0;
                FindControlCentre(id, x, y);
                Click(x - control->GetFrameSize().x / 2 + 6, y);
                return false;
            });
    }
    Add("Start Game", [] { return ScreenIs(ScreenId::Setup); }, [this] { return ClickControl(kStartGame); });
    WaitFor("the hub of the new game", [] { return ScreenIs(ScreenId::Hub) && IsGameRunning(); }, 60000);
    Add("the universe screen by its key", [] { return true; }, [this] {
        PressKey(platform::kKeyF1 + 1);
        return true;
    });
    WaitFor("the universe screen", [] { return ScreenIs(ScreenId::Universe); });
    QueueResearch();
    QueueColonisation();
    QueuePlanet();
    QueueDesign();
    QueueBuild();
    QueueBattle();
    QueueSaveAndLoad();
    QueueDiplomacy();
}

// The planet screen of the new colony: its build list stepped on to the next one.
void PlayThrough::QueuePlanet() {
    constexpr int32_t kNextList = SurfaceWin::kNextList;
    OpenByKey("the planet screen by its key", 7);
    Add("the next build list", [] { return ScreenIs(ScreenId::Planet) && FindShownControl(kNextList) != nullptr; }, [this] {
        Pcontrol* colony = ShownOwnColony();
        if (colony == nullptr) return false;
        buildListBefore_ = colony->GetBuildList();
        return ClickControl(kNextList);
    });
    WaitFor("the colony on its new build list", [this] {
        Pcontrol* colony = ShownOwnColony();
        return colony != nullptr && colony->GetBuildList() != buildListBefore_;
    });
}

// A fleet sent against the other empire's home, the battle opened from the galaxy map and handed
// to the computer's command on the combat screen.
void PlayThrough::QueueBattle() {
    OpenByKey("the universe screen for the attack", 2);
    Add("a fleet ordered to attack a colony of the other empire",
        [] { return ScreenIs(ScreenId::Universe) && FindWarFleet() != nullptr && !FindWarFleet()->HasOrders(); },
        [this] { return OrderAttack(); }, 300000);
    WaitFor("a battle", [] { return FindBattleSector() != nullptr; }, 240000);
    Add("the battle opened from the galaxy map", [] { return ScreenIs(ScreenId::Universe) || ScreenIs(ScreenId::Combat); }, [this] {
        if (ScreenIs(ScreenId::Combat)) return true;
        Sector* battle = FindBattleSector();
        Overview* galaxy = FindMap(Overview::kGalaxyMode);
        if (battle == nullptr || galaxy == nullptr) return false;
        // A person watching slows the game down first.
        for (int i = 0; i < 3; ++i) TypeText("-");
        const Point at = galaxy->WorldToScreen(battle->GetMapPosition());
        DoubleClick(at.x, at.y);
        return false;
    }, 20000);
    Add("the battle handed to the computer's command", [] { return ScreenIs(ScreenId::Combat); },
        [this] { return ClickControl(24152); });
    WaitFor("the end of the battle", [] { return FindBattleSector() == nullptr; }, 240000);
    Add("the game at its fastest again", [] { return IsGameScreenShown(); }, [this] {
        for (int i = 0; i < 6; ++i) TypeText("=");
        return true;
    });
}

// One click at a time, as for the colony ship: the fleet's sector, the fleet, then either a right
// click that moves it to the nearest sector with a colony of the other empire, or, once there,
// the attack cursor and the colony's planet.
bool PlayThrough::OrderAttack() {
    Fleet* fleet = FindWarFleet();
    Game* game = GetGame();
    if (fleet == nullptr || game == nullptr) return false;
    if (FindBattleSector() != nullptr) return true;
    Universe& universe = game->GetUniverse();
    Sector* home = universe.FindSectorOf(fleet);
    // The other empire spreads towards us; until then there is nothing to attack.
    Planet* target = FindEnemyPlanet(*fleet);
    if (home == nullptr || target == nullptr) return false;
    Sector* there = universe.FindSectorOf(target);
    if (there == nullptr || !SelectOnMaps(*fleet)) return false;
    if (there != home) {
        SendSelectedFleet(*there);
        return false;
    }
    return ClickWithCursor(Overview::kAttack, 13223, *target);
}

// Research: the research window's first offered technology, started in its field.
void PlayThrough::QueueResearch() {
    constexpr int32_t kList = 18100;
    constexpr int32_t kStartButton = 18006;
    OpenByKey("the research window by its key", 3);
    Add("a technology chosen", [] { return ScreenIs(ScreenId::Research) && FindShownControl(kList) != nullptr; }, [this] {
        Pane* pane = FindShownControl(kList);
        auto* list = dynamic_cast<ItemList*>(pane);
        if (list == nullptr || list->GetCount() == 0) return false;
        int32_t x = 0;
        int32_t y = 0;
        FindControlCentre(kList, x, y);
        Click(x, y - pane->GetFrameSize().y / 2 + 6);
        return true;
    });
    Add("research started", [] { return FindShownControl(kStartButton) != nullptr; }, [this] {
        if (CountResearchProjects() > 0) return true;
        ClickControl(kStartButton);
        return false;
    });
}

// The colony ship settles the nearest planet it can: in its own sector when one is there, else
// after a move to a sector that has one.
void PlayThrough::QueueColonisation() {
    Add("the universe screen again by its key", [] { return IsGameScreenShown(); }, [this] {
        PressKey(platform::FunctionKey(2));
        coloniesBefore_ = CountOwnColonies();
        return true;
    });
    Add("the game at its fastest", [] { return IsGameScreenShown(); }, [this] {
        for (int i = 0; i < 6; ++i) TypeText("=");
        return true;
    });
    Add("the colony ship ordered to a planet", [] { return ScreenIs(ScreenId::Universe) && !IsFleetUnderWay(); },
        [this] { return OrderColonyShip(); }, 120000);
    WaitFor("a new colony", [this] { return CountOwnColonies() > coloniesBefore_; }, 240000);
}

// A new design made by the automatic designer on the ship design screen, named and finished.
void PlayThrough::QueueDesign() {
    OpenByKey("the ship design screen by its key", 8);
    Add("a new design", [] { return ScreenIs(ScreenId::ShipDesign) && FindShownControl(ShipDesWin::kNew) != nullptr; }, [this] {
        return ClickControl(ShipDesWin::kNew);
    });
    Add("the automatic design", [] { return FindShownControl(ShipDesWin::kBuilder) != nullptr && !IsBrowsingDesigns(); },
        [this] { return ClickControl(ShipDesWin::kBuilder); });
    Add("the design named", [] { return FindShownControl(ShipDesWin::kName) != nullptr && !IsBrowsingDesigns(); }, [this] {
        ClickControl(ShipDesWin::kName);
        for (int i = 0; i < 32; ++i) PressKey(platform::kKeyBackspace);
        TypeText(kDesignName);
        return true;
    });
    Add("the design finished", [] { return FindShownControl(ShipDesWin::kFinish) != nullptr; },
        [this] { return ClickControl(ShipDesWin::kFinish); });
    WaitFor("the finished design in the empire's designs", [this] { return FindOwnDesign(kDesignName) >= 0; });
}

// The game saved by name on the options screen, played on, then loaded again: the date goes back
// to the saved one.
void PlayThrough::QueueSaveAndLoad() {
    Add("the options screen by its key", [] { return IsGameScreenShown() && FindBattleSector() == nullptr; }, [this] {
        PressKey(platform::FunctionKey(9));
        return true;
    });
    Add("the save page", [] { return ScreenIs(ScreenId::Options) && FindShownControl(OptionWin::kSavePage) != nullptr; },
        [this] { return ClickControl(OptionWin::kSavePage); });
    Add("the save named", [] { return FindShownControl(OptionWin::kSaveName) != nullptr; }, [this] {
        ClickControl(OptionWin::kSaveName);
        TypeText(kSaveName);
        return true;
    });
    // A save is refused while a battle runs; one that begins meanwhile holds the clock until it
    // ends, which every battle now does, if not at once.
    Add(
        "Save", [] { return FindShownControl(OptionWin::kSave) != nullptr && FindBattleSector() == nullptr; },
        [this] {
            saveRefusable_ = false;
            return ClickControl(OptionWin::kSave);
        },
        600000);
    // A battle can begin between the look and the click, and the save is then refused: Save is
    // clicked again once that battle has ended, as a player would after the refusal.
    WaitFor(
        "the saved game in its folder",
        [this] {
            if (OrvApp::IsSavedGame(kSaveName)) {
                savedDate_ = DateSteps();
                savedAt_ = platform::Milliseconds();
                return true;
            }
            if (FindBattleSector() != nullptr) {
                saveRefusable_ = true;
            } else if (saveRefusable_ && FindShownControl(OptionWin::kSave) != nullptr) {
                Say("  Save clicked again after a battle");
                saveRefusable_ = false;
                ClickControl(OptionWin::kSave);
            }
            return false;
        },
        600000);
    // The game plays on a while (a battle may hold its clock meanwhile).
    Add("the load page after a while",
        [this] { return DateSteps() > savedDate_ + 20 || platform::Milliseconds() - savedAt_ > 5000; },
        [this] { return ClickControl(OptionWin::kLoadPage); });
    Add("Load", [] { return FindShownControl(OptionWin::kLoad) != nullptr; }, [this] {
        loadedFrom_ = DateSteps();
        return ClickControl(OptionWin::kLoad);
    });
    WaitFor("the loaded game on the hub, at its saved date", [this] {
        return ScreenIs(ScreenId::Hub) && DateSteps() == savedDate_ && (loadedFrom_ == savedDate_ || DateSteps() < loadedFrom_);
    });
}

// Gifts of the star charts warm the other empire towards the player until it takes each treaty
// in turn, up to an alliance; two allied empires end the game on the end-of-game screen.
void PlayThrough::QueueDiplomacy() {
    OpenByKey("the foreign screen by its key", 6);
    Add("the other empire chosen", [] { return ScreenIs(ScreenId::Foreign); }, [this] {
        auto* screen = dynamic_cast<ForeignWin*>(App().GetScreen());
        Pane* list = FindShownControl(ForeignWin::kPlayerList);
        if (screen == nullptr || list == nullptr) return false;
        const player* chosen = screen->GetSelected();
        if (chosen != nullptr && chosen != GetLocalPlayer()) return true;
        // The rows go down from the top of the list, one per player.
        int32_t x = 0;
        int32_t y = 0;
        FindControlCentre(ForeignWin::kPlayerList, x, y);
        const int32_t top = y - list->GetFrameSize().y / 2;
        Click(x, top + 8 + 24 * (clicksOnList_++ % 4));
        return false;
    });
    Add("an alliance with the other empire", [] { return IsGameRunning(); }, [this] { return SeekAlliance(); }, 900000);
    WaitFor("a victory on the end-of-game screen", [this] {
        auto* screen = OrvApp::GetApp() != nullptr ? dynamic_cast<VictoryWin*>(App().GetScreen()) : nullptr;
        if (!ScreenIs(ScreenId::EndOfGame) || screen == nullptr) return false;
        if (screen->IsDefeat()) {
            Fail("the end-of-game screen tells of a defeat");
            return false;
        }
        endShownAt_ = platform::Milliseconds();
        return true;
    }, 60000);
    // The screen stays for the photographer, until it leaves the file ORV_PLAY_PHOTOGRAPHED names:
    // a busy machine photographs late, and a window that closes under the photographer leaves it
    // waiting for good. Without a photographer, a person looks at it for 4 s.
    const char* photographed = std::getenv("ORV_PLAY_PHOTOGRAPHED");
    if (photographed != nullptr && *photographed != '\0') {
        const std::string file = photographed;
        WaitFor("the end-of-game screen photographed", [file] {
            std::error_code error;
            return std::filesystem::exists(file, error);
        }, 300000);
    } else {
        WaitFor("the end-of-game screen looked at", [this] { return platform::Milliseconds() - endShownAt_ > 4000; });
    }
}

// One step a call: a battle not yet handed over is opened from the galaxy map and given to the
// computer's command. False when there is none.
bool PlayThrough::HandleNewBattle() {
    Sector* battle = FindBattleSector();
    if (battle == nullptr) return false;
    auto* marker = dynamic_cast<CombatMarker*>(battle->GetFirstCombatMarker());
    const int32_t key = marker != nullptr ? marker->GetBattle().GetKey() : -1;
    if (key == handedBattle_) return false;
    if (App().GetDialog() != nullptr) {
        App().CloseDialog();
        return true;
    }
    if (ScreenIs(ScreenId::Combat)) {
        if (ClickControl(24152)) {
            handedBattle_ = key;
            Say("  a battle handed to the computer's command");
        }
        return true;
    }
    if (!ScreenIs(ScreenId::Universe)) {
        PressKey(platform::FunctionKey(2));
        return true;
    }
    Overview* galaxy = FindMap(Overview::kGalaxyMode);
    if (galaxy == nullptr) return true;
    const Point at = galaxy->WorldToScreen(battle->GetMapPosition());
    DoubleClick(at.x, at.y);
    return true;
}

// One step a call towards an alliance: new battles handed to the computer, the other empire's
// proposals accepted, the next treaty proposed once the other empire would take it, else a gift.
// True once the alliance is in force.
bool PlayThrough::SeekAlliance() {
    const player* other = OtherEmpire();
    player* local = GetLocalPlayer();
    if (other == nullptr || local == nullptr) return false;
    const int32_t them = other->GetIndex();
    const int32_t level = local->TreatyLevelWith(them);
    if (level >= TreatyRecord::kAlliance && level != TreatyRecord::kNoContact) return true;
    const int32_t attitude = other->GetAttitude(local->GetIndex());
    if (attitude != lastAttitude_) {
        Say("  the other empire's attitude " + std::to_string(attitude) + ", treaty level " + std::to_string(level));
        lastAttitude_ = attitude;
    }
    // A battle holds the game's clock until it ends, and the computer answers only as it runs.
    if (HandleNewBattle()) return false;
    if (App().GetDialogKind() == DialogKind::Proposal && App().GetDialog() != nullptr) {
        if (!ClickControl(ViewProposalDlg::kAcceptButton)) ClickControl(ViewProposalDlg::kCloseButton);
        return false;
    }
    if (!ScreenIs(ScreenId::Foreign)) {
        if (App().GetDialog() == nullptr && IsGameScreenShown()) PressKey(platform::FunctionKey(6));
        return false;
    }
    if (App().GetDialog() == nullptr) {
        for (int32_t type = TreatyRecord::kPeace; type <= TreatyRecord::kAlliance; ++type) {
            if (local->GetTreatyState(them, type) != TreatyRecord::kProposedByThem) continue;
            Say("  a proposal of the other empire answered");
            ClickControl(ForeignWin::kProposalButton);
            return false;
        }
        // Peace only ends a war; the others come in order on top of it.
        for (int32_t type = TreatyRecord::kPeace; type <= TreatyRecord::kAlliance; ++type) {
            const int32_t state = local->GetTreatyState(them, type);
            if (type == TreatyRecord::kPeace && local->GetTreatyState(them, TreatyRecord::kWar) != TreatyRecord::kInForce) continue;
            if (state == TreatyRecord::kInForce) continue;
            if (state == TreatyRecord::kProposedByUs) return false;
            if (AI_TAndT::WantedTreatyLevel(attitude) < type) break;
            const bool clicked = ClickControl(ForeignWin::kFirstTreatyButton + type);
            Say("  treaty " + std::to_string(type) + (clicked ? " proposed" : " not offered"));
            return false;
        }
    }
    OfferCharts();
    return false;
}

// One click a call of a gift as the trade dialog makes it: the charts offered, nothing asked,
// proposed. The computer answers the last gift before the next one is made.
void PlayThrough::OfferCharts() {
    const player* local = GetLocalPlayer();
    const player* other = OtherEmpire();
    if (App().GetDialogKind() != DialogKind::Trade || App().GetDialog() == nullptr) {
        if (local->CountProposals() > 0 || other->CountProposals() > 0) return;
        ClickControl(ForeignWin::kTradeButton);
        return;
    }
    if (FindShownControl(TradeItemsDlg::kChartsCategory) != nullptr) {
        ClickControl(TradeItemsDlg::kChartsCategory);
        ClickControl(TradeItemsDlg::kAddButton);
        ClickControl(TradeItemsDlg::kDoneButton);
        return;
    }
    auto* dialog = dynamic_cast<TradeItemsDlg*>(App().GetDialog());
    if (dialog != nullptr && !dialog->GetPackage().IsOfferingCharts()) {
        ClickControl(TradeItemsDlg::kAddGivenButton);
        return;
    }
    ClickControl(TradeItemsDlg::kProposeButton);
}

// The new design ordered at the home shipyard through the universe screen's Build Ship dialog:
// the home planet selected, the dialog paged to the design, Build.
void PlayThrough::QueueBuild() {
    OpenByKey("the universe screen for the shipyard", 2);
    Add("the new design ordered at the home shipyard", [] { return ScreenIs(ScreenId::Universe) || App().GetDialogKind() == DialogKind::BuildShip; },
        [this] { return OrderNewDesign(); });
    WaitFor("the shipyard building it", [] {
        Pcontrol* yard = FindOwnShipyard();
        const Ship* ship = yard != nullptr ? yard->GetShipUnderConstruction() : nullptr;
        return ship != nullptr && ship->GetName() == StringC(kDesignName);
    });
}

// One click a call: the yard's sector, the yard's planet, Build Ship, the design paged to, Build.
bool PlayThrough::OrderNewDesign() {
    Pcontrol* yard = FindOwnShipyard();
    const int32_t slot = FindOwnDesign(kDesignName);
    if (yard == nullptr || yard->GetPlanet() == nullptr || slot < 0) return false;
    if (App().GetDialogKind() == DialogKind::BuildShip && App().GetDialog() != nullptr) {
        auto* pane = dynamic_cast<ShipBuildPane*>(FindShownControl(BuildShipDlg::kPane));
        if (pane == nullptr) return false;
        if (pane->GetDesignIndex() != slot) {
            ClickControl(BuildShipDlg::kNext);
            return false;
        }
        return ClickControl(BuildShipDlg::kBuild);
    }
    if (SelectOnMaps(*yard->GetPlanet())) ClickControl(13204);
    return false;
}

// One click at a time towards the object selected on the universe screen: its sector made
// current on the galaxy map, then the object on the sector map. True once it is selected.
bool PlayThrough::SelectOnMaps(UniverseObject& object) {
    Game* game = GetGame();
    Overview* galaxy = FindMap(Overview::kGalaxyMode);
    Overview* sector = FindMap(Overview::kSectorMode);
    Sector* home = game != nullptr ? game->GetUniverse().FindSectorOf(&object) : nullptr;
    if (home == nullptr || galaxy == nullptr || sector == nullptr) return false;
    Universe& universe = game->GetUniverse();
    if (universe.GetSelectedObject() == &object) return true;
    const Point at = universe.GetCurrentSector() != home ? galaxy->WorldToScreen(home->GetMapPosition())
                                                         : sector->WorldToScreen(object.GetPosition());
    Click(at.x, at.y);
    return false;
}

// A right click on the galaxy map sends the selected fleet to the sector.
void PlayThrough::SendSelectedFleet(const Sector& destination) {
    Overview* galaxy = FindMap(Overview::kGalaxyMode);
    if (galaxy == nullptr) return;
    Say("  the fleet sent to sector " + std::to_string(destination.GetIndex()));
    const Point at = galaxy->WorldToScreen(destination.GetMapPosition());
    Click(at.x, at.y, true);
}

// The order button's cursor on the maps, then a click on the target in the sector map. True once
// the target is clicked.
bool PlayThrough::ClickWithCursor(int32_t cursorMode, int32_t button, const UniverseObject& target) {
    Overview* sector = FindMap(Overview::kSectorMode);
    if (sector == nullptr) return false;
    if (sector->GetCursorMode() != cursorMode) {
        ClickControl(button);
        return false;
    }
    const Point at = sector->WorldToScreen(target.GetPosition());
    Click(at.x, at.y);
    return true;
}
