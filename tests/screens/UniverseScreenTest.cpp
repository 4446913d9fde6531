// The hub and the universe screen over a real game: opening, buttons, panels, map clicks, orders
// as packets, and how they look.
#include <gtest/gtest.h>

#include <vector>

#include "../game/FakeNetworkLink.h"
#include "ScreenHarness.h"
#include "empire/player.h"
#include "foundation/MemoryStream.h"
#include "game/Game.h"
#include "game/P_SndFlt.h"
#include "game/Packet.h"
#include "screens/Mainctrl.h"
#include "screens/Overview.h"
#include "screens/UObjectPane.h"
#include "screens/UniverseWin.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

class UniverseScreenTest : public ScreenHarness {
protected:
    UniverseWin* OpenUniverse() { return dynamic_cast<UniverseWin*>(Open(10)); }
    Overview* Map(int32_t id) { return dynamic_cast<Overview*>(ScreenWindow()->FindById(id)); }
    Pane* Control(int32_t id) { return ScreenWindow()->FindById(id); }
    Universe& U() { return *GetUniverse(); }
    player& Local() { return *GetLocalPlayer(); }
    Fleet* OwnFleet() { return Local().GetFirstFleet(); }
};

TEST_F(UniverseScreenTest, HubLooksFinished) {
    StartGame();
    ASSERT_NE(dynamic_cast<Mainctrl*>(Open(9)), nullptr);
    Wait(50);
    ExpectLooksLike("hub-screen.png");
}

TEST_F(UniverseScreenTest, UniverseScreenLooksFinishedInBothViews) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(0);
    UniverseWin* screen = OpenUniverse();
    ASSERT_NE(screen, nullptr);
    Wait(50);
    ExpectLooksLike("universe-galaxy.png");
    Click(70, 443);  // swap
    Wait(50);
    EXPECT_EQ(screen->GetView(), 1);
    ExpectLooksLike("universe-sector.png");
}

}  // namespace
