// Computer players: construction with their designs, their turn and their record.
#include "ai/Computer.h"

#include <string>

#include "empire/ComputerMakers.h"
#include "empire/ResearchMan.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Ship.h"

// The class registry's default: an empty player that its record fills, without the premade
// designs a new player starts with (the record brings its own).
Computer::Computer() : player(ForReading{}) { BindAIObjects(); }

Computer::Computer(int32_t index) {
    SetIndex(index & 0xFF);
    BindAIObjects();
    // Blank designs until the designer fills them from the known components.
    for (int32_t slot = 0; slot < kHullKindCount; ++slot) {
        if (Ship* design = GetDesign(slot)) {
            ORV_ASSERT(design->GetHullKind() == slot);
            continue;
        }
        auto blank = std::make_unique<Ship>();
        blank->SetHull(slot);
        const int32_t added = AddDesign(std::move(blank));
        ORV_ASSERT(added == slot);
    }
}

Computer::Computer(Stream& stream) : player(ForReading{}) {
    BindAIObjects();
    Computer::Read(stream);
}

// Unbound in the reverse order of binding, before the player part goes.
Computer::~Computer() {
    const std::array<AI_BaseClass*, 9> objects = GetAIObjects();
    for (auto each = objects.rbegin(); each != objects.rend(); ++each) (*each)->SetPlayer(nullptr);
}

std::array<AI_BaseClass*, 9> Computer::GetAIObjects() {
    return {&colonize_, &explore_,   &buildShips_, &buildArtif_, &groupShips_,
            &shipDes_,  &espionage_, &economy_,    &tAndT_};
}

void Computer::BindAIObjects() {
    for (AI_BaseClass* each : GetAIObjects()) each->SetPlayer(this);
}

namespace {
// Between the player's record and the end marker: the stand-off holds, when any runs. A record
// without them (an older save, or no hold) goes straight to the end marker.
constexpr int32_t kHoldsTag = 0x484f4c44;  // "HOLD"
}  // namespace

Stream& Computer::Read(Stream& stream) {
    player::Read(stream);
    // The builders and refits take the design of each hull kind from the slot of that kind; play
    // keeps one there from the start (a redesign replaces it in place).
    for (int32_t slot = 0; slot < kHullKindCount; ++slot) {
        const Ship* design = GetDesign(slot);
        if (design == nullptr || design->GetHullKind() != slot) {
            throw FormatException::Refused("computer player design slot " + std::to_string(slot) + " holds " +
                                           (design ? "hull kind " + std::to_string(design->GetHullKind()) : "no design"));
        }
    }
    int32_t next = 0;
    stream.ReadInt(next);
    if (next == kHoldsTag) {
        groupShips_.ReadHolds(stream);
        ReadEndMarker(stream);
    } else if (next != kEndMarker) {
        throw FormatException::Refused("computer player record tag " + std::to_string(next) + ", neither holds nor its end");
    }
    // A project today's data stopped (a prerequisite the player lacks) leaves its field to the
    // choice a completed project makes; nobody else would ever fill the slot.
    GetResearchMan()->TakeUpStoppedFields();
    return stream;
}

Stream& Computer::Write(Stream& stream) const {
    player::Write(stream);
    if (groupShips_.HasHolds()) {
        stream.WriteLong(kHoldsTag);
        groupShips_.WriteHolds(stream);
    }
    WriteEndMarker(stream);
    return stream;
}

void Computer::RunTurn() {
    tAndT_.AnswerProposals();
    tAndT_.WithdrawTreaties();
    tAndT_.ProposeTreaties();
    economy_.ClearFunding();
    // The builders decide on a balance free of funding.
    buildArtif_.Run();
    buildShips_.Run();
    colonize_.ColonizeOrbitedPlanets();
    colonize_.DropTakenTargets();
    colonize_.SendColonyFleets();
    espionage_.SetCounterOps();
    espionage_.QueueMission();
    explore_.Run();
    groupShips_.DeployFleets();
    groupShips_.MergeFleets();
    groupShips_.ParkIdleFleets();
    economy_.FundColonies();
    economy_.SetFullRates();
}

void Computer::RedesignForTech(int32_t tech) { AI_ShipDes::RedesignForTech(tech, *this); }

void InstallComputerPlayers() {
    RegisterClass<Computer>(Computer::kClassId);
    ComputerMakers makers;
    makers.create = [](int32_t index) -> std::unique_ptr<player> { return std::make_unique<Computer>(index); };
    makers.read = [](Stream& stream) -> std::unique_ptr<player> { return std::make_unique<Computer>(stream); };
    makers.design = &AI_ShipDes::BuildDesign;
    InstallComputerMakers(makers);
}
