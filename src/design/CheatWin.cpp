// The developer screen.
#include "design/CheatWin.h"

#include "empire/player.h"
#include "game/Game.h"
#include "game/P_GSpin.h"
#include "game/PacketStream.h"
#include "screens/PlayerStatusItem.h"
#include "draw/SoundManager.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

// Lists the game's players and sends the command of the clicked button, for the player whose row
// is chosen, as a P_GSpin packet. Start looks up the list, listens to the buttons and fills the
// rows; OnCommand then reads the selected row anew at each click. Nothing in the game is changed
// here directly.
const StringListId CheatWin::kTexts{27000, 12, "CheatWin: texts"};

ViewCmnder* CheatWin::Make(int32_t) {
    ViewCmnder* made = Open<CheatWin>(kSpec);
    if (made != nullptr) PlaySound(kOpenSound, false);
    return made;
}

void CheatWin::Start() {
    list_ = &RequireControl<Darklist>(kPlayers);
    for (int32_t n = 0; n < kCommands; ++n) ListenTo(RequireControl<Button>(kFirstCommand + n).GetId());
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    FillPlayerList();
}

void CheatWin::FillPlayerList() {
    list_->RemoveAll();
    const Game* game = GetGame();
    const player* local = GetLocalPlayer();
    const int32_t count = game != nullptr ? game->GetPlayerCount() : 0;
    // Each new row goes before the rows of its key: the last player first.
    for (int32_t index = count - 1; index >= 0; --index) {
        auto* row = new PlayerStatusItem(index);
        list_->AddItem(row, false);
        row->SetSelected(local != nullptr && local->GetIndex() == index);
    }
    list_->Update();
    list_->Refresh();
}

int32_t CheatWin::GetChosenPlayer() const {
    const auto* row = dynamic_cast<const PlayerStatusItem*>(list_->GetSelected());
    // -1 stands for no row chosen, and OnCommand then sends nothing.
    return row != nullptr ? row->GetPlayerIndex() : -1;
}

void CheatWin::OnCommand(int32_t message, void*) {
    // Ids 27003 to 27012 pass, so button 27005 sends command 2; the title at 27013 is already
    // outside.
    if (message < kFirstCommand || message >= kFirstCommand + kCommands) return;
    const int32_t chosen = GetChosenPlayer();
    if (chosen < 0) return;
    SendPacket(P_GSpin(chosen, message - kFirstCommand));
}
