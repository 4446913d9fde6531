// Where a computer player's warships stand: every turn their orders are cleared, the sectors to
// guard are weighed by the threat around them, the warships are shared out over them in
// proportion, whole fleets or split-off parts move from a surplus to a need, idle fleets that
// share a sector merge, the rest park at a colony, and all of them engage what they meet, except
// where a battle of theirs ended in a stand-off a short while ago.
#pragma once

#include <array>
#include <cstdint>

#include "ai/AI_BaseClass.h"

class Stream;
class UniverseOwner;

class AI_GroupShips : public AI_BaseClass {
public:
    static constexpr int32_t kSectorSlots = 100;
    // Turns (five years) after a stand-off in a sector during which the warships start no
    // battle there: the same parties could not settle it and would only stop the clock again.
    static constexpr int32_t kStandOffTurns = 50;

    // The tables of one deployment, by sector index. A balance is the ships wanted less the
    // ships present: positive a need, negative a surplus.
    struct Tables {
        std::array<uint8_t, kSectorSlots> guard{};
        std::array<int32_t, kSectorSlots> weight{};
        std::array<int32_t, kSectorSlots> balance{};
        int32_t total = 0;
    };

    // The turn steps, in this order.
    void DeployFleets();
    void MergeFleets();
    void ParkIdleFleets();

    // A fleet or colony of a player at war with this one (treaty level 0 or below) is here.
    bool HasEnemy(const Sector& sector) const;
    // 2 for each colony and each ship at war, 1 for each at levels 1 to 3.
    int32_t ThreatValue(const Sector& sector) const;

    // The deployment's steps.
    // The sectors of the colonies; when none holds an enemy, also the neighbour of a colony
    // sector with an enemy and the highest threat.
    void MarkGuardSectors(Tables& tables) const;
    // A guarded sector weighs its own threat and its neighbours'.
    void WeighSectors(Tables& tables) const;
    // Every warship fleet drops its orders and leaves its orbit.
    void ClearFleetOrders();
    // Without threat: a colony sector of no weight gains 1 for each neighbour without colonies.
    void WeighFrontier(Tables& tables) const;
    // Ships in proportion to the weights, truncated; the rest one by one to the weighed sectors
    // from index 0 up.
    static void ShareOutShips(Tables& tables, int32_t ships);
    void SubtractPresentShips(Tables& tables) const;
    // The neediest sector first, until no need is left or no fleet can be picked.
    void DispatchFleets(Tables& tables);
    // An idle, free warship fleet of at most k ships from a sector with a surplus: one of
    // exactly k from a sector of exactly that surplus, else one within k and the surplus, else
    // a part split off the first candidate. Null when no sector with a surplus holds one.
    Fleet* PickFleet(const Tables& tables, int32_t k);
    // Every warship fleet engages what it meets, except one in, or bound into, a sector held off.
    void EnableAutoEngage();

    // A battle of this player's fleets in the sector ended in a stand-off: for kStandOffTurns
    // turns its warships do not engage there on their own, and the hostile neighbour chosen to
    // guard is another one. They still fight a battle another party starts.
    void NoteStandOff(const Sector& sector);
    bool IsHeldOff(const Sector& sector) const;
    // The holds travel in the computer's saved record, so a game loaded during one keeps them to
    // their end. Nothing is written while no hold runs, so such a record is as before.
    bool HasHolds() const;
    void WriteHolds(Stream& stream) const;
    // Throws FormatException for a sector or a count of turns that no hold can have.
    void ReadHolds(Stream& stream);

    // The player's warship fleets' ships.
    int32_t CountCombatShips() const;

private:
    int32_t LevelWith(const UniverseOwner* other) const;
    // The fleet stands in, or its orders lead into, a sector held off.
    bool IsBoundForHeldOff(const Fleet& fleet) const;

    // Per sector, the turns left of its hold after a stand-off; counted down by each deployment.
    std::array<int32_t, kSectorSlots> standOffTurns_{};
};
