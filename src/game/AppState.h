// What the model needs of the application object: the counters of a game, the game-running
// flag, and the game and game timer the application owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "universe/GameContext.h"

class BattleStarter;
class Game;
class GameSetup;
class GameState;
class GameTimer;

// Installs the game's answers to what the floors below ask of the running game (the game context
// of the universe, the empire context); each program does it at start-up. The second installs
// the empires' part alone; the first calls it.
void InstallGameContexts();
void InstallEmpireContext();

// The battle starter that every new or loaded game installs for its hostile meetings (not owned);
// the program installs combat's at start-up. Without one, a game's meetings are only recorded.
void SetGamesBattleStarter(BattleStarter* starter);

// Battle keys and combat unit ids: each call hands out the counter's value, then raises it.
// Every machine of a network game makes the same battles and units in the same order, so the
// keys and ids agree as long as every machine starts counting with the game.
int32_t TakeBattleKey();
int32_t TakeCombatUnitId();
// The next battle key, and setting it (a battle's state record restores it).
int32_t GetBattleCounter();
void SetBattleCounter(int32_t value);

// The counter of retreating moves that all ship units of all battles share: it decides when a
// retreat is planned again. A new game starts it at 1.
int32_t GetRetreatCounter();
void SetRetreatCounter(int32_t value);


// Every counter of the active state back to its start, and its draw count to 0. A new game's
// state starts so by itself; fixtures that play without a game of their own start over with it.
void ResetGameCounters();

// Starts a new game owned by the application in a fresh state of its own (running, fresh
// counters, a random stream that goes on from the generator as it stands with no draws counted),
// made the active one: the game with its tasks, then the game timer at the start speed (3, or 5
// in a network game).
Game& StartNewGame();
// The same for a new game from its set-up: players, galaxy and home planets are made before the
// tasks, and a species that knows the whole galaxy explores it before the first tick.
Game& StartNewGame(const GameSetup& setup);
// Ends the owned game's state (game-running flag cleared, then the game deleted, then its timer);
// the idle state is active again.
void EndGame();
// The game timer; null without a game.
GameTimer* GetGameTimer();

// The running game's state handed out whole, no game owned and the idle state active; and a state
// handed back, owned and active (the game owned before ends). Tests play every machine of a
// network game in one process, each machine's game in a state of its own.
std::unique_ptr<GameState> SetAsideGame();
void ResumeGame(std::unique_ptr<GameState> state);

// Replaces the running game (if any) by one read from a saved record. `read` fills a new, empty
// game in a state of its own (fresh counters, timer, generator), made the active one for the read
// while the running game's state waits untouched; the read links the game up and restores its
// object counter. When `read` throws, the new state goes and the running one is active again, and
// the exception passes on. Otherwise `beforeSwitch` runs with the old game still current (the
// screens that show it close), the old game ends, and the loaded one runs: a fresh task list, a
// new game timer at the speed, and the generator seeded from the digest of the loaded record
// with no draws counted, because the record holds no generator state and every machine that
// loads the file must play on alike.
Game& LoadGame(const std::function<void(Game&)>& read, uint8_t speed,
               const std::function<void()>& beforeSwitch = {});
// The same read into a new game of a state of its own that is then thrown away: the running
// game's state is active again afterwards, whether `read` throws (the exception passes on) or
// not. How a save is checked before it is written.
void ReadScratchGame(const std::function<void(Game&)>& read);
