// Espionage missions and diplomatic texts: the wire form and their checks.
#include "game/P_Espionage.h"

#include <memory>

#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Personel.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Stream.h"
#include "foundation/StringListId.h"
#include "game/ForeignMessage.h"
#include "game/Game.h"
#include "game/Message.h"
#include "game/MissionRefusedMessage.h"
#include "game/PlayerFeedback.h"
#include "universe/Fleet.h"
#include "universe/Universe.h"

// Carries three actions in one packet layout: queue a mission, deliver a text, or remove a queued
// mission. Execute settles who the two players are and that the sender is the owner, then hands
// over by action, and each action checks the fields it uses. Queueing checks the form of the order
// before the state of the game, because only a refusal for the latter is told to the player. Read
// and Write must list the fields in the same order.
Stream& P_Espionage::Read(Stream& stream) {
    stream.ReadInt(owner_);
    stream.ReadInt(target_);
    stream.ReadInt(type_);
    stream.ReadInt(planetId_);
    stream.ReadInt(officerId_);
    stream.ReadInt(fleetId_);
    stream.ReadInt(level_);
    stream.ReadInt(action_);
    return stream.ReadString(text_);
}

Stream& P_Espionage::Write(Stream& stream) const {
    stream.WriteInt(owner_);
    stream.WriteInt(target_);
    stream.WriteInt(type_);
    stream.WriteInt(planetId_);
    stream.WriteInt(officerId_);
    stream.WriteInt(fleetId_);
    stream.WriteInt(level_);
    stream.WriteInt(action_);
    return stream.WriteString(text_);
}

bool P_Espionage::Execute() {
    // A negative index, such as the default -1, becomes null here without a lookup and is refused
    // below with the unknown players.
    player* owner = owner_ >= 0 ? ::GetPlayer(owner_) : nullptr;
    player* target = target_ >= 0 ? ::GetPlayer(target_) : nullptr;
    if (!owner || !target) return ORV_REFUSE("no such player");
    if (owner == target) return ORV_REFUSE("a player does not spy on or write to itself");
    if (owner_ != GetSender()) return ORV_REFUSE("owner is not the sender");
    if (action_ == kQueueMission) return QueueMission(*owner, *target);
    if (action_ == kDeliverText) return DeliverText(*target);
    if (action_ == kRemoveMission) return RemoveMission(*owner);
    return ORV_REFUSE("unknown espionage action");
}

// The list has no entry for kTaken, so it holds as many entries as the value of kLast, and refusal
// 1 reads entry 0.
const StringListId P_Espionage::kRefusalTexts{40100, static_cast<int32_t>(Refusal::kLast),
                                               "espionage: why a mission is not launched"};

bool P_Espionage::QueueMission(player& owner, player& target) {
    if (text_.GetLength() != 0) return ORV_REFUSE("a mission carries no text");
    if (!EspionageMission::IsType(type_)) return ORV_REFUSE("no mission of that type");
    if (!EspionageMission::IsLevel(level_)) return ORV_REFUSE("no mission level of that number");
    // This must pass before RefuseMission, which looks only at the subject the type uses and would
    // let a stray id in another field through.
    if (!NamesOnlyItsSubject()) return ORV_REFUSE("a subject the mission does not use is named");
    if (const Refusal refusal = RefuseMission(owner, target); refusal != Refusal::kTaken) {
        // What the dialog found in place may be gone by the step the order runs at: its owner
        // hears why, as it would have from the dialog.
        MissionRefusedMessage::PostTo(owner, type_, static_cast<int32_t>(refusal));
        return ORV_REFUSE("the mission's players or subject do not allow it");
    }
    EspionageMan* espionage = owner.GetEspionageMan();
    if (!espionage) return ORV_REFUSE("player has no espionage");
    // The mission is built from the packet's ids, not from the objects just found, and its
    // ownership passes to the manager.
    auto mission = std::make_unique<EspionageMission>(owner_, target_, type_, planetId_, officerId_, fleetId_, level_);
    if (!espionage->AddMission(std::move(mission))) return ORV_REFUSE("mission refused");
    return true;
}

// Each clause reads "the type uses this field, or the field is -1". A kStealShip mission with
// fleet 12, planet -1 and officer -1 passes; with planet 7 it fails on the first clause. A used
// field may still hold -1 here: whether it names a real subject is left to RefuseMission.
bool P_Espionage::NamesOnlyItsSubject() const {
    using M = EspionageMission;
    const bool planetType = type_ == M::kSabotagePlanet || type_ == M::kFomentRebellion;
    const bool officerType = type_ == M::kSubvertAdvisor || type_ == M::kSubvertGovernor || type_ == M::kAssassinateAdvisor;
    const bool fleetType = type_ == M::kStealShip || type_ == M::kSabotageShip;
    return (planetType || planetId_ == kNoSubject) && (officerType || officerId_ == kNoSubject) &&
           (fleetType || fleetId_ == kNoSubject);
}

// Tests the players first and the subject after, returning the first reason that applies, so an
// eliminated target is reported as out of the game even if its colony is gone too. It changes
// nothing, which lets it be asked any number of times. A type outside the three groups gets only
// the player checks.
P_Espionage::Refusal P_Espionage::RefuseMission(const player& owner, const player& target) const {
    using M = EspionageMission;
    if (owner.IsEliminated() || target.IsEliminated()) return Refusal::kOutOfGame;
    if (owner.TreatyLevelWith(target.GetIndex()) == TreatyRecord::kNoContact) return Refusal::kNeverMet;
    if (type_ == M::kSabotagePlanet || type_ == M::kFomentRebellion) {
        if (!target.FindColonyByPlanetId(planetId_)) return Refusal::kColonyGone;
    }
    if (type_ == M::kSubvertAdvisor || type_ == M::kSubvertGovernor || type_ == M::kAssassinateAdvisor) {
        const Personel* officer = target.FindPersonelById(officerId_);
        if (!officer) return Refusal::kOfficerGone;
        const bool wantsGovernor = type_ == M::kSubvertGovernor;
        // The two flags are equal exactly when the officer is of the wrong kind: an advisor for
        // kSubvertGovernor (true, true), or a non-advisor for the advisor missions (false, false).
        if (officer->IsAdvisor() == wantsGovernor) return Refusal::kOfficerOfOtherKind;
    }
    if (type_ == M::kStealShip || type_ == M::kSabotageShip) {
        Universe* universe = GetUniverse();
        const Fleet* fleet = universe ? universe->FindFleet(fleetId_) : nullptr;
        // A fleet that exists but has changed hands counts as gone, as only the target's own
        // fleets qualify.
        if (!fleet || fleet->GetOwner() != &target) return Refusal::kFleetGone;
        if (fleet->CountShips() == 0) return Refusal::kFleetEmpty;
    }
    return Refusal::kTaken;
}

bool P_Espionage::DeliverText(player& target) {
    // The message dialog fills every number with 0.
    if (type_ != 0 || planetId_ != 0 || officerId_ != 0 || fleetId_ != 0 || level_ != 0) {
        return ORV_REFUSE("a text carries no mission");
    }
    // Elsewhere the text is still a valid order, so this reports success and shows nothing.
    if (!target.IsLocal()) return true;
    Message::Post(std::make_unique<ForeignMessage>(text_));
    GetPlayerFeedback().PlaySound(kTextSound);
    return true;
}

bool P_Espionage::RemoveMission(player& owner) {
    if (text_.GetLength() != 0) return ORV_REFUSE("a removal carries no text");
    EspionageMan* espionage = owner.GetEspionageMan();
    if (!espionage) return ORV_REFUSE("player has no espionage");
    // Owner and action need no comparing: the list is the owner's, and the action led here.
    // Identical missions can't be told apart, so one removal takes one of them and the rest stay
    // queued.
    for (EspionageMission* mission = espionage->GetFirstMission(); mission; mission = mission->GetNext()) {
        if (mission->GetTargetPlayer() != target_ || mission->GetType() != type_ || mission->GetLevel() != level_ ||
            mission->GetPlanetId() != planetId_ || mission->GetOfficerId() != officerId_ ||
            mission->GetFleetId() != fleetId_) {
            continue;
        }
        // The caller owns what RemoveMission hands back; it goes here.
        espionage->RemoveMission(mission);
        // Returning at once also keeps the loop from calling GetNext on the mission just removed.
        return true;
    }
    return ORV_REFUSE("no such mission in the queue");
}
