// One galaxy-mode redraw of the universe screen's large map: a 100-sector galaxy whose every
// sector the player has charted, 200 fleets in it, a selected fleet and a hovered far sector (so
// the route preview is drawn too), over the map background picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchShowcase.h"
#include "empire/player.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "platform/null/NullServices.h"
#include "screens/Overview.h"
#include "screens/PortCanvas.h"
#include "screens/UniverseObjectPainter.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "ui/MouseEvent.h"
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
        StartShowcase(resources, look, 4, kSectors);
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
