// One galaxy-mode redraw of the universe screen's large map: a 100-sector galaxy whose every
// sector the player has charted, 200 fleets in it, a selected fleet and a hovered far sector (so
// the route preview is drawn too), over the map background picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/RegisterClassFactories.h"
#include "platform/null/NullPresenter.h"
#include "platform/null/NullServices.h"
#include "screens/Overview.h"
#include "screens/PortCanvas.h"
#include "screens/ShowcaseGame.h"
#include "screens/UniverseObjectPainter.h"
#include "shell/Display.h"
#include "shell/DrawPort.h"
#include "shell/OrvLook.h"
#include "ui/MouseEvent.h"
#include "ui/PaneClass.h"
#include "ui/RegisterPaneClasses.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace {

constexpr int kSectors = 100;
constexpr int kFleets = 200;

struct GalaxyScene {
    std::unique_ptr<ResourceFiles> resources;
    std::unique_ptr<OrvLook> look;
    Overview map;
    DrawPort port;

    GalaxyScene() {
        std::filesystem::current_path(ORV_RUN_DIR);
        RegisterClassFactories();
        RegisterPaneClasses();
        StartDisplay(std::make_unique<platform::NullPresenter>());
        InitMainOffscreen();
        resources = std::make_unique<ResourceFiles>();
        look = std::make_unique<OrvLook>();
        OrvLook::CreateFonts();
        GameSetup setup;
        showcase::FillSetup(setup, 4, kSectors, 20251);
        StartNewGame(setup);
        Universe& universe = *GetUniverse();
        player& me = *GetLocalPlayer();
        Fleet* selected = me.GetFirstFleet();
        for (int32_t i = 0; i < universe.GetSectorCount(); ++i) universe.GetSector(i)->SetExplored(me.GetIndex(), 1);
        for (int i = 0; me.CountFleets() < kFleets; ++i) {
            me.CreateFleet(universe.GetSector(i % universe.GetSectorCount())->GetStar(), false);
        }
        universe.SetSelectedObject(selected);
        map.SetFrame(Rect(10, 25, 460, 475));
        map.SetLarge(true);
        map.SetMode(Overview::kGalaxyMode);
        // The pointer rests on the sector farthest from the fleet's.
        Sector* far = universe.GetSector(universe.GetSectorCount() - 1);
        MouseEvent event;
        event.local = Point(far->GetMapPosition().x, far->GetMapPosition().y);
        map.MouseWithin(event);
        // The hover label waits on the game's clock, which headless is the settable one.
        if (platform::NullServices* clock = platform::InstalledNullServices()) clock->Advance(450);
        map.MouseWithin(event);
        port.SetTarget(&GetMainOffscreen());
        port.SetClipRect(map.GetFrameRect());
    }
    void Redraw() {
        PortCanvas canvas(port);
        const Rect frame = map.GetFrameRect();
        canvas.Picture(UniverseObjectPainter::kUniverseFile, 1, frame.left, frame.top, 0);
        map.DrawMap(canvas);
    }
};

GalaxyScene& Scene() {
    static GalaxyScene scene;
    return scene;
}

void BM_GalaxyMapRedraw(benchmark::State& state) {
    GalaxyScene& scene = Scene();
    for (auto _ : state) {
        scene.Redraw();
        benchmark::ClobberMemory();
    }
    state.counters["sectors"] = GetUniverse()->GetSectorCount();
    state.counters["fleets"] = GetLocalPlayer()->CountFleets();
    state.counters["route_shown"] = scene.map.IsHoverShown() && !scene.map.RoutePreview().empty() ? 1 : 0;
}
BENCHMARK(BM_GalaxyMapRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
