// The start the redraw benchmarks share: the run folder's pictures and fonts on the null display,
// and a showcase game of the given size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/GameSetup.h"
#include "game/RegisterClassFactories.h"
#include "platform/null/NullPresenter.h"
#include "drivers/ShowcaseGame.h"
#include "draw/Display.h"
#include "draw/OrvLook.h"
#include "ui/RegisterPaneClasses.h"
#include "wiring/WireModel.h"

inline void StartShowcase(std::unique_ptr<ResourceFiles>& resources, std::unique_ptr<OrvLook>& look, int32_t players,
                          int32_t sectors) {
    std::filesystem::current_path(ORV_RUN_DIR);
    RegisterClassFactories();
    WireModel();
    RegisterPaneClasses();
    StartDisplay(std::make_unique<platform::NullPresenter>());
    InitMainOffscreen();
    resources = std::make_unique<ResourceFiles>();
    look = std::make_unique<OrvLook>();
    OrvLook::CreateFonts();
    GameSetup setup;
    showcase::FillSetup(setup, players, sectors, 20251);
    StartNewGame(setup);
}
