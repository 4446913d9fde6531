// What the empires ask of the running game: its players, its elimination check, the way a
// research order leaves as a packet, and the news the local player is told. Declared here, so the
// empires need nothing of the game at compile or link time: the game implements the interface and
// each program installs it at start-up. News is handed over by kind: the game makes the message
// and decides how it is seen and heard.
#pragma once

#include <cstdint>

class StringC;
class player;

class EmpireContext {
public:
    virtual ~EmpireContext() = default;

    virtual bool GameExists() const = 0;
    virtual int32_t CountPlayers() const = 0;
    virtual player* GetPlayer(int32_t index) const = 0;
    virtual player* GetLocalPlayer() const = 0;
    virtual void CheckPlayerElimination(player& loser, bool force) = 0;
    virtual void SendResearchOrder(int32_t playerIndex, int32_t slot, int32_t tech, int32_t percent) = 0;
    virtual void PostInstallationNews(int32_t tech, int32_t planetId) = 0;
    virtual void PostImprovementNews(int32_t tech, int32_t planetId) = 0;
    virtual void PostShipLaunchNews(int32_t shipId, int32_t planetId, int32_t ownerIndex) = 0;
    virtual void PostForeignNews(const StringC& text) = 0;
    virtual void PostTechNews(int32_t tech) = 0;
    virtual void PostDiscoveryNews(int32_t tech) = 0;
    virtual void PlayNewsSound(int32_t soundId) = 0;
    virtual void PlayNewsMovie(const char* path) = 0;
};

// The installed context (not owned). Without one there is no game: the questions below answer
// so, and the orders and news are reported as sent nowhere.
void SetEmpireContext(EmpireContext* context);

// Whether a game exists (it may be set aside or not yet running).
bool GameExists();
// The number of players of the current game; 0 without a game.
int32_t CountPlayers();
// Player i of the current game; null without a game or at or above the player count.
player* GetPlayer(int32_t index);
// The player of this machine; null while no game exists.
player* GetLocalPlayer();
// The game's elimination check of the player (see Game::CheckElimination); nothing without a game.
void CheckPlayerElimination(player& loser, bool force);

// A research order of the player: start (slot, tech), stop (slot) or an allocation (field,
// percent); a field the order does not use is kNoOrderField.
constexpr int32_t kNoOrderField = -1;
void SendResearchOrder(int32_t playerIndex, int32_t slot, int32_t tech, int32_t percent);

// News for the local player; the callers tell only the local player.
void PostInstallationNews(int32_t tech, int32_t planetId);
void PostImprovementNews(int32_t tech, int32_t planetId);
void PostShipLaunchNews(int32_t shipId, int32_t planetId, int32_t ownerIndex);
void PostForeignNews(const StringC& text);
void PostTechNews(int32_t tech);
void PostDiscoveryNews(int32_t tech);
void PlayNewsSound(int32_t soundId);
void PlayNewsMovie(const char* path);
