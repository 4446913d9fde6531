// The network provider screen.
#include "setup/ProvidersWin.h"

#include "net/NetMan.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

// Offers the network protocols that the transport finds on this machine and starts the chosen one.
// Start resets the network manager, probes the protocols and enables their buttons to match. A
// choice is stored in the transport first, then GoOn starts it and leads to the lobby.
const StringListId ProvidersWin::kTexts{44000, 6, "ProvidersWin: texts"};

void ProvidersWin::Start() {
    for (int32_t id = kIpx; id <= kBack; ++id) {
        Button& button = RequireControl<Button>(id);
        ListenTo(button.GetId());
        // Protocol buttons stay off until the probe below has answered; Back does not depend on
        // it.
        if (id != kBack) button.Enable(false);
    }
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    NetMan& net = GetNetMan();
    net.Reset();
    net.GetTransport().ProbeProtocols();
    RequireControl<Button>(kUdp).Enable(net.GetTransport().HasUdp());
    RequireControl<Button>(kIpx).Enable(net.GetTransport().HasIpx());
}

void ProvidersWin::OnCommand(int32_t message, void* /*data*/) {
    switch (message) {
    case kIpx:
        GetNetMan().GetTransport().ChooseIpx();
        GoOn();
        break;
    case kUdp:
        GetNetMan().GetTransport().ChooseUdp();
        GoOn();
        break;
    case kBack:
        GetNetMan().Reset();
        if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Start, false);
        break;
    default:
        break;
    }
}

void ProvidersWin::GoOn() {
    ScreenHost* app = ScreenHost::Get();
    if (GetNetMan().StartProtocol()) {
        if (app != nullptr) app->SetScreen(ScreenId::Lobby, false);
        return;
    }
    // A protocol that does not start resets the manager and leads back to the start screen, not to
    // this one.
    GetNetMan().Reset();
    if (app != nullptr) app->SetScreen(ScreenId::Start, false);
}
