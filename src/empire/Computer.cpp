// Computer players: construction with their designs, their turn and their record.
#include "empire/Computer.h"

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
    tAndT_.SetPlayer(nullptr);
    economy_.SetPlayer(nullptr);
    shipDes_.SetPlayer(nullptr);
}

void Computer::BindAIObjects() {
    shipDes_.SetPlayer(this);
    economy_.SetPlayer(this);
    tAndT_.SetPlayer(this);
}

Stream& Computer::Read(Stream& stream) {
    player::Read(stream);
    ReadEndMarker(stream);
    return stream;
}

Stream& Computer::Write(Stream& stream) const {
    player::Write(stream);
    WriteEndMarker(stream);
    return stream;
}

void Computer::RunTurn() {
    tAndT_.AnswerProposals();
    tAndT_.WithdrawTreaties();
    tAndT_.ProposeTreaties();
    economy_.ClearFunding();
    // Here the installation and ship builders, colonisation, espionage, exploration and fleet
    // grouping decide, in that order, on a balance free of funding.
    economy_.FundColonies();
    economy_.SetFullRates();
}

void Computer::RedesignForTech(int32_t tech) { AI_ShipDes::RedesignForTech(tech, *this); }

std::unique_ptr<Persistent> CreateComputer() { return std::make_unique<Computer>(); }
