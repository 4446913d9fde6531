// A computer player's espionage missions.
#include "ai/AI_Espionage.h"

#include <memory>

#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "universe/Fleet.h"

namespace {

// The highest treaty level at which each mission type may be launched.
constexpr int32_t kAllowedUpTo[AI_Espionage::kTypeRoll] = {0, 1, 1, 1, 3, 3, 1, 0, 4};
constexpr int32_t kAdvisorPosts = Personel::kAreaCount;

enum Subject { kFleetSubject, kPlanetSubject, kAdvisorSubject, kGovernorSubject, kLoyalAdvisors, kNoSubject };
// Indexed by the drawn type, in step with kAllowedUpTo. A new type needs an entry in both tables:
// a missing one would still compile and be filled with zero, which here means kFleetSubject.
constexpr Subject kSubjectOf[AI_Espionage::kTypeRoll] = {kFleetSubject,   kFleetSubject,  kPlanetSubject,
                                                         kPlanetSubject,  kAdvisorSubject, kGovernorSubject,
                                                         kAdvisorSubject, kLoyalAdvisors, kNoSubject};

// The target's first officer of the kind that this player has not turned; null when none.
const Personel* FindUnturned(const player& target, const player& spy, bool advisor) {
    for (const Personel* officer = target.GetFirstPersonel(); officer != nullptr; officer = officer->GetNext()) {
        // An officer turned by some other player still qualifies; only this player's own agents
        // are skipped.
        if (officer->IsAdvisor() == advisor && officer->GetTurnedBy() != &spy) return officer;
    }
    return nullptr;
}

}  // namespace

void AI_Espionage::SetCounterOps() {
    player* owner = GetPlayer();
    ORV_ASSERT(owner == nullptr || owner->IsComputer());
    if (owner == nullptr) return;
    owner->GetEspionageMan()->SetCounterOpsShare(kCounterOpsShare);
}

bool AI_Espionage::IsTarget(int32_t index) const {
    const Game* game = GetGame();
    const player* other = game != nullptr ? game->GetPlayer(index) : nullptr;
    if (other == nullptr || other == GetPlayer() || other->IsEliminated()) return false;
    const int32_t level = GetPlayer()->TreatyLevelWith(index);
    // Lack of contact is tested by itself, so the result does not hang on where kNoContact falls
    // against the limit.
    return level != TreatyRecord::kNoContact && level <= kHighestTargetLevel;
}

player* AI_Espionage::PickTarget() const {
    const Game* game = GetGame();
    if (game == nullptr) return nullptr;
    bool any = false;
    // Proves that a target exists before any roll is made; without it the loop below would never
    // end when nobody qualifies.
    for (int32_t i = 0; i < game->GetPlayerCount() && !any; ++i) any = IsTarget(i);
    if (!any) return nullptr;
    int32_t index = 0;
    do {
        // Unsuitable players are rolled again, not replaced by a neighbour, which keeps the
        // chances of all targets equal. With targets 2 and 4 among five players, rolls of 0, 3 and
        // 4 pick player 4.
        index = LOGGED_ROLL(game->GetPlayerCount());
    } while (!IsTarget(index));
    return game->GetPlayer(index);
}

bool AI_Espionage::TryMission(const player& target, int32_t level) {
    const player& owner = *GetPlayer();
    const int32_t treaty = owner.TreatyLevelWith(target.GetIndex());
    ORV_ASSERT(treaty <= kHighestTargetLevel);
    const int32_t type = LOGGED_ROLL(kTypeRoll);
    // At treaty level 2 only types 4, 5 and 8 pass, at level 4 only type 8. A refused type is not
    // replaced here; the caller draws afresh.
    if (treaty > kAllowedUpTo[type]) return false;
    // Each id stays -1 unless the drawn type's subject fills it in.
    int32_t planetId = -1;
    int32_t officerId = -1;
    int32_t fleetId = -1;
    switch (kSubjectOf[type]) {
        case kFleetSubject:
            if (target.GetFirstFleet() == nullptr) return false;
            fleetId = target.GetFirstFleet()->GetId();
            break;
        case kPlanetSubject:
            if (target.GetFirstColony() == nullptr) return false;
            planetId = target.GetFirstColony()->GetPlanetId();
            break;
        case kAdvisorSubject:
        case kGovernorSubject: {
            const Personel* officer = FindUnturned(target, owner, kSubjectOf[type] == kAdvisorSubject);
            if (officer == nullptr) return false;
            officerId = officer->GetId();
            break;
        }
        case kLoyalAdvisors:
            for (int32_t post = 0; post < kAdvisorPosts; ++post) {
                const Personel* advisor = target.FindPersonel(post, nullptr);
                // The reverse of the officer search: the mission is dropped if even one advisor is
                // already turned by this player. Vacant posts do not count against it.
                if (advisor != nullptr && advisor->GetTurnedBy() != &owner) return false;
            }
            break;
        case kNoSubject: break;
    }
    auto mission =
        std::make_unique<EspionageMission>(owner.GetIndex(), target.GetIndex(), type, planetId, officerId, fleetId, level);
    // The queue's answer is passed on, so a refusal makes QueueMission draw again.
    return GetPlayer()->GetEspionageMan()->AddMission(std::move(mission));
}

void AI_Espionage::QueueMission() {
    player* owner = GetPlayer();
    if (owner == nullptr) return;
    // The negated comparison also stops on a value that is not a number, which a plain <= 0 would
    // let through.
    if (!(owner->GetFunds(player::kEspionageFunds) * 10.0 > 0.0) || owner->GetEspionageMan()->GetFirstMission() != nullptr) {
        return;
    }
    // Each attempt rolls target, level and type anew, in that order; changing the order would
    // change the logged sequence. Type 8 is allowed against every target and needs no subject, so
    // for it only the queue can refuse, and unlucky draws do not keep the loop going for good.
    while (const player* target = PickTarget()) {
        const int32_t level = LOGGED_ROLL(kLevelRoll);
        if (TryMission(*target, level)) return;
    }
}
