// The end-of-game screen.
#include "design/VictoryWin.h"

#include "empire/player.h"
#include "foundation/ImageFiles.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "game/P_GSpin.h"
#include "game/PacketStream.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Command.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

const StringListId VictoryWin::kTexts{16000, 7, "VictoryWin: texts"};

// Both outcomes are described here once. Make takes the palette and picture from it and Start the
// two texts, so the parts of the screen always agree.
VictoryWin::Look VictoryWin::LookFor(bool defeated) {
    return defeated ? Look{15, 16001, 0, 5} : Look{14, 16000, 1, 6};
}

ViewCmnder* VictoryWin::Make(int32_t) {
    const player* local = GetLocalPlayer();
    // Without a local player the game counts as not lost, and the other look is used.
    const bool defeated = local != nullptr && local->IsEliminated();
    const Look look = LookFor(defeated);
    // The background is set before the controller exists; the controller is given only the
    // outcome, not the look.
    ViewCmnder* made = Open(ScreenSpec{kWindow, look.palette, kFailureText, ScreenSpec::kNormalCursor, false},
                            [look, defeated](Window* window) -> ScreenController* {
                                window->SetBackground(GetResFile(0), look.picture);
                                return new VictoryWin(window, defeated);
                            });
    // A screen that failed to open stays silent.
    if (made != nullptr) PlaySound(kSound, false);
    return made;
}

void VictoryWin::Start() {
    for (int32_t id : {kQuit, kEndGame, kContinue}) ListenTo(RequireControl<Button>(id).GetId());
    // Works from the outcome stored at opening, so a later change in the player's state cannot mix
    // the two looks.
    const Look look = LookFor(defeated_);
    auto& text = RequireControl<TextLabel>(kText);
    text.SetText(controls::ListString(kTexts, look.text));
    text.Refresh();
    auto& title = RequireControl<TextLabel>(kTitle);
    title.SetText(controls::ListString(kTexts, look.title));
    title.Refresh();
    auto& play = RequireControl<Button>(kContinue);
    play.Enable(true);
    play.Refresh();
}

// Quitting and ending the game are handed to the host as commands; only going on is handled here.
void VictoryWin::OnCommand(int32_t message, void*) {
    ScreenHost* app = ScreenHost::Get();
    switch (message) {
    case kQuit:
        if (app != nullptr) app->ObeyCommand(commands::kQuit, 0);
        break;
    case kEndGame:
        if (app != nullptr) app->ObeyCommand(commands::kEndGame, 0);
        break;
    case kContinue:
        Continue();
        break;
    default:
        break;
    }
}

// Each step checks for its own object, so a missing player or game does not keep the player from
// reaching the hub.
void VictoryWin::Continue() {
    if (const player* local = GetLocalPlayer()) SendPacket(P_GSpin(local->GetIndex(), P_GSpin::kExploreAll));
    // A won game stopped its clock; going on starts it again. Between machines every one would
    // have to agree, so a network game stays stopped.
    Game* game = GetGame();
    if (game != nullptr && game->IsOver() && !IsNetworkGame()) game->PlayOn();
    if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Hub, true);
}
