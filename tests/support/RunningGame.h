// A running game of three players (player 0 human, 1 and 2 computers) set up as a new game does,
// for the model's tests: every species finds atmosphere 1 ideal unless the fixture shapes it, and
// the fixture may write a technology file of its own first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "empire/player.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Techres.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PlayerFeedback.h"
#include "rules/Racetmpl.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"
#include "universe/Universe.h"

namespace testworld {

class RunningGame : public ::testing::Test {
protected:
    // techNames: technologies 1 to techNames get names in the string file (see GameWorld).
    RunningGame(int32_t seed, int32_t sectors, int techNames = 0)
        : world_(3, techNames), seed_(seed), sectors_(sectors) {}

    void SetUp() override {
        if (TechCount() > 0) {
            WriteTechFile();
            techs_ = std::make_unique<Techres>();
        }
        SetPlayerFeedback(&feedback_);
        SetGameRunning(true);
        game_ = std::make_unique<Game>();
        GameSetup setup;
        setup.seed = seed_;
        setup.sectorCount = sectors_;
        setup.lastPlayerIndex = 2;
        setup.humanCount = 1;
        for (int32_t i = 0; i <= setup.lastPlayerIndex; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(1, 1);
            ShapeRace(i, race);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i + 3, i + 1));
        }
        game_->SetUpNewGame(setup);
    }
    void TearDown() override {
        SetGameRunning(false);
        game_.reset();
        SetPlayerFeedback(nullptr);
        techs_.reset();
    }

    // The technology file holds technologies 1 to TechCount(), each as FixtureTech makes it;
    // with none the game reads no technology file.
    virtual int32_t TechCount() const { return 0; }
    virtual Resource* FixtureTech(int32_t /*number*/) { return nullptr; }
    // A fixture that needs another species for a player changes it here.
    virtual void ShapeRace(int32_t /*index*/, Racetmpl& /*race*/) {}

    player& Player(int32_t index) { return *game_->GetPlayer(index); }
    Universe& GetUniverse() { return game_->GetUniverse(); }

    GameWorld world_;
    std::unique_ptr<Techres> techs_;
    RecordingFeedback feedback_;
    std::unique_ptr<Game> game_;

private:
    void WriteTechFile() {
        std::filesystem::create_directories("Data");
        ResFile file;
        file.SetPath(StringC("Data/Demo_TechData"));
        for (int32_t number = 1; number <= TechCount(); ++number) file.AddResource(FixtureTech(number), kTagTech, number);
        file.Write();
    }

    int32_t seed_;
    int32_t sectors_;
};

}  // namespace testworld
