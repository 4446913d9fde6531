// The running game and its task list.
#include "game/Game.h"

#include <algorithm>
#include <string>

#include "empire/ComputerMakers.h"
#include "empire/ComputerSeat.h"
#include "empire/Human.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/Personel.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "foundation/FormatException.h"
#include "foundation/Persistent.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/GameSetup.h"
#include "universe/BattleStarter.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/UniverseCreator.h"
#include "game/AITask.h"
#include "game/AutoSaveTask.h"
#include "game/DateTask.h"
#include "game/EconomyTask.h"
#include "game/EspionageTask.h"
#include "game/GameTask.h"
#include "game/GameTimer.h"
#include "game/AppState.h"
#include "universe/Incident.h"
#include "game/PlayerFeedback.h"
#include "game/NetworkLink.h"
#include "game/PersonnelTask.h"
#include "game/ResearchTask.h"
#include "game/SectorTask.h"
#include "game/StatsTask.h"

namespace {
Game* gGame = nullptr;
}  // namespace

Game* GetGame() { return gGame; }

void SetCurrentGame(Game* game) { gGame = game; }

Game::Game() {
    ORV_ASSERT(gGame == nullptr);  // one game at a time
    gGame = this;
}

Game::~Game() {
    FreeTasks();
    // Battles hold the players' fleets and ships; they go first.
    while (!combats_.empty()) combats_.erase(combats_.begin());
    DeletePlayers();
    if (GetOwnerRoster() == this) SetOwnerRoster(nullptr);
    if (::GetUniverse() == &universe_) SetCurrentUniverse(nullptr);
    if (gGame == this) {
        gGame = nullptr;
    }
}

player* Game::GetPlayer(int32_t index) const {
    ORV_ASSERT(index >= 0);
    if (index < 0 || index >= GetPlayerCount()) return nullptr;
    return players_[index].get();
}

UniverseOwner* Game::GetOwner(int32_t index) const { return index >= 0 ? GetPlayer(index) : nullptr; }

UniverseOwner* Game::GetLocalOwner() const { return GetPlayer(GetLocalPlayerIndex()); }

void Game::SetUpNewGame(const GameSetup& setup) {
    // From here on the model reaches this game's universe and players through the globals.
    SetCurrentUniverse(&universe_);
    SetOwnerRoster(this);
    // Research looks categories up in the technology file that is open now.
    ResearchMan::BuildCategoryTable();
    SeedRandom(static_cast<uint32_t>(setup.seed));
    CreatePlayers(setup);
    UniverseCreator::Create(universe_, setup.seed, setup.sectorCount);
    std::vector<UniverseOwner*> players;
    for (const auto& owner : players_) players.push_back(owner.get());
    UniverseCreator::AssignHomePlanets(universe_, players);
}

void Game::CreatePlayers(const GameSetup& setup) {
    ORV_ASSERT(players_.empty());
    ORV_ASSERT(setup.lastPlayerIndex >= 0 && setup.lastPlayerIndex < GameSetup::kMaxPlayers);
    const int32_t count = std::clamp(setup.lastPlayerIndex + 1, 0, int32_t{GameSetup::kMaxPlayers});
    int32_t humans = setup.humanCount;
    int32_t computers = setup.lastPlayerIndex - setup.humanCount + 1;
    for (int32_t index = 0; index < count; ++index) {
        std::unique_ptr<player> created;
        if (humans > 0) {
            created = std::make_unique<Human>(index);
            --humans;
        } else if (computers > 0) {
            created = CreateComputerPlayer(index);
            --computers;
        } else {
            break;
        }
        const PlayerSetup* slot = setup.GetSlot(index);
        ORV_ASSERT(slot != nullptr);
        if (slot) created->Setup(*slot);
        players_.push_back(std::move(created));
    }
}

void Game::DeletePlayers() {
    // Each leaves the array before it goes, so no other player's teardown can reach it.
    for (auto& owner : players_) {
        std::unique_ptr<player> going = std::move(owner);
        going.reset();
    }
    players_.clear();
}

void Game::ApplyStartingExploration() {
    for (const auto& owner : players_) {
        if (!owner || !owner->GetRace()->CheckAbility2()) continue;
        for (int32_t i = 0; i < universe_.GetSectorCount(); ++i) universe_.GetSector(i)->Explore(*owner);
    }
}

Stream& Game::Write(Stream& stream) const {
    date_.Write(stream);
    universe_.Write(stream);
    stream.WriteUChar(started_);
    stream.WriteUChar(over_);
    // Only the two kinds a load can rebuild are written; the count says how many follow.
    int32_t written = 0;
    for (const auto& owner : players_) {
        const bool known = owner && (owner->IsHuman() || owner->IsComputer());
        ORV_ASSERT(known);
        if (known) ++written;
    }
    stream.WriteLong(written);
    for (const auto& owner : players_) {
        if (!owner || !(owner->IsHuman() || owner->IsComputer())) continue;
        stream.WriteLong(owner->IsHuman() ? Human::kSavedTag : ComputerSeat::kSavedTag);
        owner->Write(stream);
    }
    stream.WriteUChar(reserved_);
    WriteEndMarker(stream);
    return stream;
}

Stream& Game::Read(Stream& stream) {
    ORV_ASSERT(players_.empty() && GetUniverse().GetSectorCount() == 0);
    // Ids read from here on are looked up in this game's universe and players.
    SetCurrentUniverse(&universe_);
    SetOwnerRoster(this);
    ResearchMan::BuildCategoryTable();
    date_.Read(stream);
    universe_.Read(stream);
    uint8_t started = 0;
    uint8_t over = 0;
    stream.ReadUChar(started).ReadUChar(over);
    if (started > 1) throw FormatException::OutOfBounds("game", "started flag", started, 0, 1);
    if (over > 1) throw FormatException::OutOfBounds("game", "over flag", over, 0, 1);
    started_ = started;
    over_ = over;
    int32_t count = 0;
    stream.ReadInt(count);
    // Every player has a home sector of its own.
    if (count < 1 || count > GameSetup::kMaxPlayers || count > universe_.GetSectorCount()) {
        throw FormatException::OutOfBounds("game", "player count", count, 1,
                                           std::min(GameSetup::kMaxPlayers, universe_.GetSectorCount()));
    }
    for (int32_t index = 0; index < count; ++index) {
        int32_t tag = 0;
        stream.ReadInt(tag);
        std::unique_ptr<player> loaded;
        if (tag == Human::kSavedTag) {
            loaded = std::make_unique<Human>(stream);
        } else if (tag == ComputerSeat::kSavedTag) {
            loaded = ReadComputerPlayer(stream);
        } else {
            throw FormatException::Refused("game player " + std::to_string(index) + " tag " + std::to_string(tag) +
                                           ", neither a human's nor a computer's");
        }
        // Indexes pick every table entry of a player; the array position is the index.
        if (loaded->GetIndex() != index) throw FormatException::OutOfBounds("player", "index", loaded->GetIndex(), index, index);
        players_.push_back(std::move(loaded));
    }
    stream.ReadUChar(reserved_);
    ReadEndMarker(stream);
    return stream;
}

void Game::AfterLoad() {
    universe_.ResolveSectorIds();
    for (const auto& owner : players_) owner->ResolveIds(universe_);
    for (const auto& owner : players_) owner->ResolveOrders(universe_);
    universe_.ResolveSelection();
    CheckLoadedPlayerIndexes();
}

void Game::CheckLoadedPlayerIndexes() const {
    // Records name other players by index; every one must be a player of this game.
    const int32_t count = GetPlayerCount();
    for (const auto& owner : players_) {
        for (const TradePkg* package = owner->GetFirstProposal(); package; package = package->GetNext()) {
            if (package->GetProposer() >= count) {
                throw FormatException::OutOfBounds("trade proposal", "proposer", package->GetProposer(), 0, count - 1);
            }
        }
    }
    // A treaty changes on both sides at once, so each side records the other's mirror image; a
    // side that differs would see changes refused (and reported) that the other side makes.
    for (int32_t first = 0; first < count; ++first) {
        for (int32_t second = first + 1; second < count; ++second) {
            for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
                const int32_t state = players_[first]->GetTreatyState(second, type);
                const int32_t mirror = TreatyRecord::MirrorState(players_[second]->GetTreatyState(first, type));
                if (state != mirror) {
                    throw FormatException::Refused("treaty of type " + std::to_string(type) + " of player " +
                                                   std::to_string(first) + " with " + std::to_string(second) +
                                                   " state " + std::to_string(state) + ", the other side's mirror " +
                                                   std::to_string(mirror));
                }
            }
        }
    }
}

int32_t Game::GetHighestObjectId() const {
    std::vector<int32_t> ids;
    CollectObjectIds(ids);
    return ids.empty() ? 0 : std::max(0, *std::max_element(ids.begin(), ids.end()));
}

void Game::CollectObjectIds(std::vector<int32_t>& ids) const {
    universe_.CollectObjectIds(ids);
    for (const auto& owner : players_) {
        for (const Fleet* fleet = owner->GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
            for (const Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) ids.push_back(ship->GetId());
        }
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            if (const Ship* design = owner->GetDesign(slot)) {
                ids.push_back(design->GetId());
                ids.push_back(design->GetDesignSerial());
            }
        }
        for (const Personel* officer = owner->GetFirstPersonel(); officer; officer = officer->GetNext()) {
            ids.push_back(officer->GetId());
        }
    }
}

void Game::CollectInstallationIds(std::vector<int32_t>& ids) const {
    for (const auto& owner : players_) {
        for (const Pcontrol* colony = owner->GetFirstColony(); colony; colony = colony->GetNext()) {
            for (const Installation* installation = colony->GetFirstInstallation(); installation;
                 installation = installation->GetNext()) {
                ids.push_back(installation->GetId());
            }
        }
    }
}

void Game::CreateTasks() {
    // Each is pushed at the head, so the list runs in the reverse order: automatic save,
    // personnel, statistics, date, computer players, economy, sectors, research, espionage. At
    // tick 40 the computer players therefore act before the economy and the sector turn.
    AddTask(std::make_unique<EspionageTask>(), 0);
    AddTask(std::make_unique<ResearchTask>(), 0);
    AddTask(std::make_unique<SectorTask>(), 0);
    AddTask(std::make_unique<EconomyTask>(), 0);
    AddTask(std::make_unique<AITask>(), 0);
    AddTask(std::make_unique<DateTask>(date_), 0);
    AddTask(std::make_unique<StatsTask>(), 0);
    AddTask(std::make_unique<PersonnelTask>(), 0);
    if (!IsNetworkGame()) {
        AddTask(std::make_unique<AutoSaveTask>(), 0);
    }
}

void Game::AddTask(std::unique_ptr<GameTask> task, int32_t delay) {
    ORV_ASSERT(task != nullptr);
    if (task == nullptr) {
        return;
    }
    task->countdown_ += delay;
    task->next_ = std::move(tasks_);
    tasks_ = std::move(task);
}

void Game::RunTicks(uint16_t count) {
    started_ = 1;
    // A game that is over runs no further tick; the one that ended it finishes.
    for (uint16_t tick = 0; tick < count && !IsOver(); ++tick) {
        RunOneTick();
    }
}

void Game::RunOneTick() {
    GameTask* task = tasks_.get();
    while (task != nullptr) {
        // Read first: the task may leave the list, and what it does must not disturb the walk.
        GameTask* next = task->next_.get();
        if (--task->countdown_ == 0) {
            if (task->Execute()) {
                task->countdown_ = task->period_;
            } else {
                RemoveTask(task);
            }
        }
        task = next;
    }
}

void Game::RemoveTask(GameTask* task) {
    // The predecessor is looked up now: the task may have added others ahead of itself.
    std::unique_ptr<GameTask>* link = &tasks_;
    while (*link != nullptr && link->get() != task) {
        link = &(*link)->next_;
    }
    if (*link != nullptr) {
        *link = std::move(task->next_);
    }
}

void Game::FreeTasks() {
    // Unlinked one by one so a long list never recurses through the destructors.
    while (tasks_ != nullptr) {
        tasks_ = std::move(tasks_->next_);
    }
}

void Game::AddCombat(std::unique_ptr<RunningBattle> battle) {
    if (!battle) return;
    RunningBattle* added = battle.get();
    combats_.insert(combats_.begin(), std::move(battle));
    UpdateTimerMode();
    Broadcast(kBattleAddedEvent, added);
}

void Game::RemoveCombat(RunningBattle* battle) {
    auto found = std::find_if(combats_.begin(), combats_.end(), [battle](const auto& c) { return c.get() == battle; });
    ORV_ASSERT(found != combats_.end());
    if (found == combats_.end()) return;
    // Deleted before the event, so listeners see the list without it.
    std::unique_ptr<RunningBattle> going = std::move(*found);
    combats_.erase(found);
    going.reset();
    UpdateTimerMode();
    Broadcast(kBattleRemovedEvent, nullptr);
}

void Game::StepCombat() {
    // Only the newest battle advances; older ones wait until it has ended.
    RunningBattle* newest = combats_.empty() ? nullptr : combats_.front().get();
    if (newest && newest->Step()) RemoveCombat(newest);
}

RunningBattle* Game::FindBattleByKey(int32_t key) const {
    for (const auto& battle : combats_) {
        if (battle->GetKey() == key) return battle.get();
    }
    return nullptr;
}

std::vector<RunningBattle*> Game::GetBattles() const {
    std::vector<RunningBattle*> battles;
    battles.reserve(combats_.size());
    for (const auto& battle : combats_) battles.push_back(battle.get());
    return battles;
}

void Game::UpdateTimerMode() {
    GameTimer* timer = GetGameTimer();
    if (timer && timer->IsInCombatMode() == combats_.empty()) timer->ToggleCombatMode();
}

// Elimination and victory ------------------------------------------------------------------------

std::vector<int32_t> Game::GetLivingPlayers() const {
    std::vector<int32_t> living;
    for (int32_t i = 0; i < GetPlayerCount(); ++i) {
        if (players_[i] && !players_[i]->IsEliminated()) living.push_back(i);
    }
    return living;
}

bool Game::AllLivingPlayersAllied() const {
    const std::vector<int32_t> living = GetLivingPlayers();
    for (int32_t i : living) {
        for (int32_t j : living) {
            if (i == j) continue;
            const int32_t level = players_[i]->TreatyLevelWith(j);
            if (level < TreatyRecord::kAlliance || level == TreatyRecord::kNoContact) return false;
        }
    }
    return true;
}

void Game::CheckElimination(player* loser, bool force) {
    if (!IsGameRunning() || IsOver()) return;
    ORV_ASSERT(loser != nullptr);
    if (!loser) return;
    bool newlyEliminated = false;
    if (force && !loser->IsEliminated()) {
        loser->Eliminate();
        newlyEliminated = true;
    }
    if (!loser->IsEliminated() && !loser->GetFirstColony() && !loser->GetFirstFleet()) {
        loser->Eliminate();
        newlyEliminated = true;
    }
    // Every machine reaches the same verdict from the same state; only what is shown differs.
    over_ = !IsPlayedOn() && AllLivingPlayersAllied() ? 1 : 0;
    if (IsOver()) {
        GetPlayerFeedback().SetScreen(ScreenId::EndOfGame, true);
        return;
    }
    if (!newlyEliminated) return;
    if (loser == GetLocalPlayer()) {
        GetPlayerFeedback().PlayMovie(kPlayerDefeatMovie);
        GetPlayerFeedback().SetScreen(ScreenId::EndOfGame, true);
    } else {
        GetPlayerFeedback().PlayMovie(kOtherPlayerEliminatedMovie);
    }
}

void Game::PlayOn() {
    over_ = 0;
    reserved_ |= kPlayedOnBit;
}

void Game::ApplyIncident(int32_t first, int32_t second, int32_t type) {
    player* acting = GetPlayer(first);
    player* other = GetPlayer(second);
    ORV_ASSERT(acting && other);
    if (!acting || !other) return;
    ::ApplyIncident(*acting, *other, type);
}
