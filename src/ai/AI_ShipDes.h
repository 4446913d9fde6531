// The ship designer: fits a hull with the best components its player knows, in a fixed share of
// the hull's space per component group. A computer player redesigns every hull kind whenever it
// gains a component technology, so design slot i always holds its current design of hull kind
// i; the ship design command uses the same builder for a human player's automatic design.
#pragma once

#include <cstdint>
#include <memory>

#include "ai/AI_BaseClass.h"


class ResearchMan;
class Ship;
class player;

class AI_ShipDes : public AI_BaseClass {
public:
    static constexpr int32_t kRangeCategory = 11;
    static constexpr int32_t kEngineCategory = 12;
    static constexpr int32_t kFireControlCategory = 13;
    static constexpr int32_t kDefenseCategory = 14;
    static constexpr int32_t kPointDefenseCategory = 18;
    static constexpr int32_t kLightShieldCategory = 20;
    static constexpr int32_t kHeavyShieldCategory = 21;
    static constexpr int32_t kFighterCategory = 22;
    static constexpr int32_t kArmorCategory = 23;
    static constexpr int32_t kColonyHull = 2;
    static constexpr int32_t kCarrierHull = 5;
    static constexpr int32_t kHeavyOption = 4;
    static constexpr int32_t kNoArc = -1;

    // For a technology of a component category (-1: any), every design of the computer player
    // is replaced by a fresh one of its hull kind in the same slot, one version higher. Nothing
    // for another category or a player that is not a computer.
    static void RedesignForTech(int32_t tech, player& owner);
    // Builds, names and adds one design of the hull kind to the player: finished and named
    // "<hull><sep><version>" for a computer, unfinished and "<prefix><hull>" for a human.
    // Returns its slot, or -1 when the hull kind is unknown or every slot is in use.
    static int32_t CreateDesign(int32_t hullKind, player& owner);
    // The same design, not yet added to the player (null for an unknown hull kind).
    static std::unique_ptr<Ship> BuildDesign(int32_t hullKind, player& owner);

    // Component searches over the technologies the research knows, by the owner's sizes. Each
    // answers the technology number (-1 when none) and gives its size.
    // The highest-numbered range component made for the hull kind that fits the space.
    static int32_t FindRangeComponent(const ResearchMan& research, int32_t hullKind, int32_t space, int32_t& size);
    // The highest-numbered technology of the category that fits the space.
    static int32_t FindAffordableTech(const ResearchMan& research, int32_t space, int32_t category, int32_t& size);
    // The best weapon of the categories 15, 16, 17 and 19 that fits: short range by damage under
    // range 200 per reload step, long range by the damage of the three outer bands. Equal scores
    // go to the later technology.
    static int32_t FindBestWeapon(const ResearchMan& research, int32_t space, bool shortRange, int32_t& size);
    // One category of that search; best carries the best score so far between categories.
    static int32_t FindBestWeaponOfCategory(const ResearchMan& research, int32_t space, int32_t category,
                                            bool shortRange, double& best, int32_t& tech, int32_t& size);

    // Share of the hull's space of each component group, by hull kind.
    enum Group : int32_t {
        kEngineGroup,
        kFireControlGroup,
        kDefenseGroup,
        kShieldGroup,
        kShortRangeGroup,
        kArc1Group,
        kArc2Group,
        kFighterGroup,
        kColonyGroup,
        kGroupCount,
    };
    static double GetBudgetShare(int32_t group, int32_t hullKind);
};
