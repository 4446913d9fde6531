// The host screen.
#include "setup/HostWin.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/StringC.h"
#include "game/GameSetup.h"
#include "net/NetMan.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "platform/SystemServices.h"
#include "setup/SectorsForPlayers.h"
#include "setup/StarMap.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "ui/ValueControl.h"
#include "foundation/StringListId.h"

// Keeps three linked numbers consistent, sectors, computers and humans, and turns them into the
// record a network game is hosted from. Each control reports its move to OnCommand: a moved count
// goes through Balance and then FitSectors, a moved galaxy size through FitPlayers. So more
// players enlarge the galaxy, while a smaller galaxy sheds players. Host copies the settled values
// into the transport's record before it opens the session.
const StringListId HostWin::kTexts{44500, 11, "HostWin: texts"};

namespace {
// One port for the whole program, not per window: a value from SetPort holds for later host
// screens until ResetPort.
uint16_t gPort = NetOrv_WinUDPIPX::kGamePort;
}  // namespace

void HostWin::SetPort(uint16_t port) { gPort = port; }

void HostWin::ResetPort() { gPort = NetOrv_WinUDPIPX::kGamePort; }

uint16_t HostWin::GetPort() { return gPort; }

void HostWin::Start() {
    // The ids from kHost to kNewGalaxy must stay consecutive and all be buttons, since the loop
    // walks the range.
    for (int32_t id = kHost; id <= kNewGalaxy; ++id) ListenTo(RequireControl<Button>(id).GetId());
    // These pointers must be set before the ListenTo calls at the end, which can run OnCommand at
    // once; its kSectors case already uses the preview and both counts.
    preview_ = &RequireControl<StarMap>(kPreview);
    sectors_ = &RequireControl<ValueControl>(kSectors);
    computers_ = &RequireControl<ValueControl>(kComputers);
    humans_ = &RequireControl<ValueControl>(kHumans);
    level_ = &RequireControl<ValueControl>(kLevel);
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    computers_->SetMaximum(kMaxComputers);
    humans_->SetMaximum(kMaxPlayers);
    humans_->SetMinimum(kMinHumans);
    humans_->SetValue(kMinHumans);
    RequireControl<Textpane>(kPassword).SetText(StringC());
    RequireControl<Textpane>(kGameName).SetText(StringC("GameName"));
    level_->SetMinimum(1);
    level_->SetMaximum(5);
    level_->SetValue(1);
    // A value control tells its value as soon as it is heard.
    for (int32_t id : {kSectors, kComputers, kHumans}) ListenTo(id);
}

void HostWin::Redraw(int32_t id) {
    if (Pane* pane = FindControl<Pane>(id)) pane->Refresh();
}

void HostWin::Balance(ValueControl& moved, ValueControl& other) {
    // Clamped first, because the other's maximum is computed from this value.
    if (moved.GetValue() > moved.GetMaximum()) moved.SetValue(moved.GetMaximum());
    // With 5 humans the computers may go up to 11; with 2 humans they get 14, which equals
    // kMaxComputers.
    other.SetMaximum(kMaxPlayers - moved.GetValue());
    // The other count gives way too, so the two never pass sixteen.
    if (other.GetValue() > other.GetMaximum()) other.SetValue(other.GetMaximum());
    Redraw(moved.GetId());
    Redraw(other.GetId());
    FitSectors();
}

void HostWin::FitPlayers() {
    const int32_t humans = humans_->GetValue();
    const int32_t players = computers_->GetValue() + humans;
    const int32_t held = SectorsForPlayers::Players(players, sectors_->GetValue());
    if (held == players) return;
    // With 10 computers, 4 humans and room for 8, computers drop to 4 and humans stay at 4; with
    // room for 3, computers drop to 0 and humans to 3. The humans' line reads the new computer
    // count, so it must come second.
    computers_->SetValue(std::max(0, held - humans));
    humans_->SetValue(std::max(kMinHumans, held - computers_->GetValue()));
    // The counts' maximums follow as a move of either would leave them.
    computers_->SetMaximum(std::min(kMaxComputers, kMaxPlayers - humans_->GetValue()));
    humans_->SetMaximum(kMaxPlayers - computers_->GetValue());
    Redraw(kComputers);
    Redraw(kHumans);
    // A galaxy smaller than the least humans grows back to them.
    FitSectors();
}

void HostWin::FitSectors() {
    const int32_t players = computers_->GetValue() + humans_->GetValue();
    const int32_t sectors = SectorsForPlayers::Sectors(sectors_->GetValue(), players);
    if (sectors == sectors_->GetValue()) return;
    sectors_->SetValue(sectors);
    // The preview gets at most kMaxStars, so a larger galaxy shows fewer stars than it has
    // sectors.
    preview_->SetStarCount(std::min(sectors, StarMap::kMaxStars));
    Redraw(kSectors);
    Redraw(kPreview);
}

void HostWin::OnCommand(int32_t message, void* data) {
    // A command without data counts as 0. Only the kSectors case uses this value; Balance reads
    // the counts from their controls.
    const int32_t value = data != nullptr ? *static_cast<const int32_t*>(data) : 0;
    switch (message) {
    case kHost:
        Host();
        break;
    case kBack:
        if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Lobby, false);
        break;
    case kNewGalaxy:
        preview_->NewSeed();
        Redraw(kPreview);
        break;
    case kSectors:
        preview_->SetStarCount(std::min(value, StarMap::kMaxStars));
        Redraw(kPreview);
        Redraw(kSectors);
        FitPlayers();
        break;
    case kComputers:
        Balance(*computers_, *humans_);
        break;
    case kHumans:
        Balance(*humans_, *computers_);
        break;
    default:
        break;
    }
}

bool HostWin::Host() {
    NetMan& net = GetNetMan();
    if (net.IsNetworkGame()) return false;
    GameSetup& record = net.GetTransport().GetNewGameRecord();
    // What is played is what the screen shows: the controls keep the galaxy as large as its
    // players.
    FitSectors();
    const int32_t players = computers_->GetValue() + humans_->GetValue();
    record.seed = preview_->GetSeed();
    record.sectorCount = sectors_->GetValue();
    // An index, not a count: 3 computers and 2 humans give 4.
    record.lastPlayerIndex = players - 1;
    record.humanCount = humans_->GetValue();
    record.reserved = level_->GetValue();
    net.SetPassword(std::string(RequireControl<Textpane>(kPassword).GetText().Chars()));
    // The record and password are already written when this fails, and the screen stays.
    if (!net.OpenHost(gPort)) return false;
    // A host at any free port says which one, for the machines that join it.
    char line[64];
    std::snprintf(line, sizeof line, "Hosting at port %u\n", static_cast<unsigned>(net.GetTransport().GetPort()));
    platform::DebugOutput(line);
    if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Wait, false);
    return true;
}
