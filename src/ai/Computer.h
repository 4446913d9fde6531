// A player whose orders come from the computer: its AI objects decide every 40 ticks, and it
// always has a design of each hull kind in the design slot of that number.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ai/AI_BuildArtif.h"
#include "ai/AI_BuildShips.h"
#include "ai/AI_Colonize.h"
#include "ai/AI_Economy.h"
#include "ai/AI_Espionage.h"
#include "ai/AI_Explore.h"
#include "ai/AI_GroupShips.h"
#include "ai/AI_ShipDes.h"
#include "ai/AI_TAndT.h"
#include "empire/ComputerSeat.h"
#include "empire/player.h"

class Computer : public player, public ComputerSeat {
public:
    static constexpr int32_t kClassId = kComputerClassId;
    // The kind tag a saved game writes before the record.
    using ComputerSeat::kSavedTag;

    // A new player with its index (the low byte of the argument) and a design of every hull
    // kind i in slot i.
    explicit Computer(int32_t index);
    explicit Computer(Stream& stream);
    // The class registry's default: an empty player that its record fills, without the premade
    // designs a new player starts with (the record brings its own).
    Computer();
    ~Computer() override;

    int32_t GetClassType() const override { return kClassId; }
    // The player record, the stand-off holds while one runs, and the end marker: the AI objects
    // keep nothing else of their own. A research field whose project the load stopped takes its
    // next project at once, as a completed project's field does.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // One turn of the AI objects in their fixed order: treaties and trade, funding cleared,
    // then the build, colonisation, espionage, exploration and fleet decisions, funding and
    // rates last.
    void RunTurn() override;
    void NoteStandOff(const Sector& sector) override { groupShips_.NoteStandOff(sector); }

    AI_Colonize& GetColonize() { return colonize_; }
    AI_Explore& GetExplore() { return explore_; }
    AI_BuildShips& GetBuildShips() { return buildShips_; }
    AI_BuildArtif& GetBuildArtif() { return buildArtif_; }
    AI_GroupShips& GetGroupShips() { return groupShips_; }
    AI_ShipDes& GetShipDes() { return shipDes_; }
    AI_Espionage& GetEspionage() { return espionage_; }
    AI_Economy& GetEconomy() { return economy_; }
    AI_TAndT& GetTAndT() { return tAndT_; }

protected:
    void RedesignForTech(int32_t tech) override;

private:
    // Each AI object is bound to this player once the player part exists.
    void BindAIObjects();
    // The AI objects in the order of their table.
    std::array<AI_BaseClass*, 9> GetAIObjects();

    // In the order of the table of AI objects, which is not the order of the turn.
    AI_Colonize colonize_;
    AI_Explore explore_;
    AI_BuildShips buildShips_;
    AI_BuildArtif buildArtif_;
    AI_GroupShips groupShips_;
    AI_ShipDes shipDes_;
    AI_Espionage espionage_;
    AI_Economy economy_;
    AI_TAndT tAndT_;
};

// Registers the computer player's class and installs its makers and the automatic ship designer
// (empire/ComputerMakers.h); each program does it at start-up.
void InstallComputerPlayers();
