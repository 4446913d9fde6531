// The one running game: its date, its periodic tasks, and (as they join the model) the universe,
// the players and the running battles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "empire/EmpireContext.h"
#include "foundation/Broadcaster.h"
#include "foundation/EventCodes.h"
#include "game/GameDate.h"
#include "game/RunningBattle.h"
#include "universe/OwnerRoster.h"
#include "universe/Universe.h"

class GameSetup;
class GameTask;
class Stream;
class player;

// Screens listen to the game for the start and end of battles.
// The universe and the players see it as the roster of the game's players.
class Game : public Broadcaster, public OwnerRoster {
public:
    ORV_GAME_EVENTS(ORV_EVENT_MEMBER)
    // What the local player sees of an elimination.
    static constexpr const char* kPlayerDefeatMovie = "Movie\\PlayerDefeat.Smk";
    static constexpr const char* kOtherPlayerEliminatedMovie = "Movie\\OtherPlayerElim.smk";

    // A new game: date 1000.0, no tasks yet. Registers itself as the current game.
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    // A new game from its set-up: the generator seeded, the players made, the galaxy created and
    // every player given its home planet.
    void SetUpNewGame(const GameSetup& setup);
    // Humans first, then computers; the array position is the player index.
    void CreatePlayers(const GameSetup& setup);
    void DeletePlayers();
    // A species that knows the whole galaxy starts with every sector explored.
    void ApplyStartingExploration();

    int32_t GetPlayerCount() const { return static_cast<int32_t>(players_.size()); }
    // Null at or above the count.
    player* GetPlayer(int32_t index) const;
    Universe& GetUniverse() { return universe_; }

    // OwnerRoster.
    int32_t CountOwners() const override { return GetPlayerCount(); }
    UniverseOwner* GetOwner(int32_t index) const override;
    UniverseOwner* GetLocalOwner() const override;

    GameDate& GetDate() { return date_; }
    const GameDate& GetDate() const { return date_; }

    // Set by the first tick and never cleared.
    bool IsStarted() const { return started_ != 0; }
    bool IsOver() const { return over_ != 0; }
    void SetOver(bool over) { over_ = over ? 1 : 0; }
    // The player goes on after the game was won: the clock runs again and the verdict of every
    // living player allied is not given a second time. Kept in the record's spare byte, which
    // older records hold as 0.
    void PlayOn();
    bool IsPlayedOn() const { return (reserved_ & kPlayedOnBit) != 0; }

    // Whether the player is out of the game (forced, or without colonies and fleets), and then
    // whether the game is over: every pair of living players allied, or at most one left. Game
    // over opens the end-of-game screen and stops the clock; otherwise the local player sees its
    // own defeat, or the movie of another player's. Nothing once the game is over or while no
    // game runs.
    void CheckElimination(player* loser, bool force);
    // Every pair of players still in the game at alliance, technology exchange or shared charts
    // (a pair that never met is not allied); true with one player or none left.
    bool AllLivingPlayersAllied() const;
    // Indices of the players still in the game, in index order.
    std::vector<int32_t> GetLivingPlayers() const;
    // The incident between two players of the game, by index: each one's attitude toward the
    // other moves by the incident's amounts. Unknown players or types change nothing.
    void ApplyIncident(int32_t first, int32_t second, int32_t type);

    // The game record: date, universe, started and over, each player after its kind's tag, the
    // reserved byte and the end marker. Tasks and battles are not part of it. A game's digest is
    // this record written into a HashStream.
    Stream& Write(Stream& stream) const;
    // Reads the game record into this new, empty game, which becomes the model's game; a bad
    // record (count, tag, flag, marker, or any record inside) throws FormatException. Battles
    // and tasks are not read: the list of battles stays empty.
    Stream& Read(Stream& stream);
    // After Read: saved ids become links (sectors, then every player's officers, colonies and
    // fleets, then every player's fleet orders, which may name any player's fleet), then the
    // selection. An id that links to nothing throws FormatException.
    void AfterLoad();
    // The highest id that the object counter gave out in this game: universe objects, ships,
    // designs and officers. A loaded counter below it would hand out an id twice.
    int32_t GetHighestObjectId() const;
    // Every id the object counter gave out that an object of this game still holds (in no
    // order, possibly repeated), and the same for installation ids.
    void CollectObjectIds(std::vector<int32_t>& ids) const;
    void CollectInstallationIds(std::vector<int32_t>& ids) const;

    // The nine periodic tasks; the automatic save only on a single machine.
    void CreateTasks();
    // Pushes the task at the head of the list; it first runs delay + period ticks from now.
    void AddTask(std::unique_ptr<GameTask> task, int32_t delay);
    GameTask* GetTasks() const { return tasks_.get(); }
    // Counts every task down once per tick and runs the ones that are due, in list order.
    void RunTicks(uint16_t count);

    // Running battles, newest first. Adding the first switches the game timer to battle steps,
    // removing the last switches it back; each broadcasts its event, the added one with the
    // battle (its RunningBattle). Combat sees them as its own battles (combat/GameCombats.h).
    void AddCombat(std::unique_ptr<RunningBattle> battle);
    void RemoveCombat(RunningBattle* battle);
    // One step of the newest running battle; a battle that ends is removed and deleted.
    void StepCombat();
    RunningBattle* FindBattleByKey(int32_t key) const;
    RunningBattle* GetNewestBattle() const { return combats_.empty() ? nullptr : combats_.front().get(); }
    std::vector<RunningBattle*> GetBattles() const;

private:
    void RunOneTick();
    void CheckLoadedPlayerIndexes() const;
    void RemoveTask(GameTask* task);
    void FreeTasks();
    void UpdateTimerMode();

    GameDate date_;
    // Declared before the players, so that it outlives them.
    Universe universe_;
    std::vector<std::unique_ptr<player>> players_;
    uint8_t started_ = 0;
    uint8_t over_ = 0;
    static constexpr uint8_t kPlayedOnBit = 1;
    uint8_t reserved_ = 0;  // the game record's spare byte: the played-on mark
    std::unique_ptr<GameTask> tasks_;
    std::vector<std::unique_ptr<RunningBattle>> combats_;
};

// The current game; null while none exists.
Game* GetGame();
// Makes another existing game the current one, or none: a load sets the running game aside
// while it reads the saved one.
void SetCurrentGame(Game* game);
