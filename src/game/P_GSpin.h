// The developer's commands: money, instant builds and research, forced elimination, free fleets,
// exploration and two prepared battles (a planet assault and a fleet battle) that battle tests
// start from.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class Fleet;
class Planet;
class player;

class P_GSpin : public Packet {
public:
    enum Code : int32_t {
        kMoney = 0,
        kCompleteBuilds = 1,
        kEliminate = 2,
        kGrantAllTechs = 3,
        kRunMissions = 4,
        kFleetOfAllDesigns = 5,
        kExploreAndColonizeAll = 6,
        kExploreAll = 7,
        kPlanetAssault = 8,
        kFleetBattle = 9,
    };
    static constexpr double kMoneyAmount = 900000000.0;
    // Construction points that finish any minefield or fighter base.
    static constexpr double kFullConstruction = 99999999.0;

    P_GSpin() = default;
    P_GSpin(int32_t player, int32_t code) : player_(player), code_(code) {}

    int32_t GetClassType() const override { return kGSpinPacket; }
    // Player, code.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // Refused in a network game, where any peer could give itself money or eliminate others.
    // The player must be the sender and, but for exploring (which the end-of-game screen asks
    // for), in the game. Codes 8 and 9 fight the first other player in index order, which must
    // have a colony.
    bool Execute() override;

    // Every sector explored by the player.
    static void ExploreAll(player& owner);
    // Every sector explored, and a colony on the first free planet of each that is no giant.
    static void ExploreAndColonizeAll(player& owner);
    // A new fleet at the planet with one ship of each design; a computer player's fleet leaves
    // out hull kinds 0 and 2. Null when no fleet could be made.
    static Fleet* GiveFleetOfAllDesigns(player& owner, Planet& planet);
    // The other player's first colony gets its best minefield and fighter base, finished; the
    // player's fleet of all designs stands at the planet with orders to it.
    static bool SetUpPlanetAssault(player& owner, player& other);
    // Fleets of all designs of both players at the other's first colony; the player's fleet has
    // orders to the other's and stands where it is, so they meet at the next sector turn.
    static bool SetUpFleetBattle(player& owner, player& other);

    int32_t GetPlayer() const { return player_; }
    int32_t GetCode() const { return code_; }

private:
    int32_t player_ = -1;
    int32_t code_ = -1;
};
