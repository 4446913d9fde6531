// The compare dialog.
#include "screens/CompareDlg.h"

#include "empire/player.h"
#include "game/Game.h"
#include "screens/CompGraphPane.h"
#include "screens/PlayerCB.h"
#include "screens/RowLookups.h"
#include "screens/ScreenHost.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

// Button messages reach OnCommand, which changes the graph pane's shown players or its series and
// then refreshes what the change touched. The graph owns both the set of shown lines and the
// current series, so the dialog keeps no copy and asks the graph when it needs the caption. Start
// has to find the graph before anything else, since the button fill and the caption both go
// through graph_.
const StringListId CompareDlg::kCaptionList{42000, 14, "CompareDlg: caption list"};

// Without a local player marked_ stays -1, which matches no index, so no button starts on and no
// line is shown.
CompareDlg::CompareDlg(Window* window) : ScreenController(window), local_(GetLocalPlayer()) {
    if (local_ != nullptr) marked_ = local_->GetIndex();
}

void CompareDlg::Start() {
    graph_ = &RequireControl<CompGraphPane>(kGraph);
    RequireControl<TextLabel>(kCaption);
    // The loop runs over ids 42001 to 42019, so the close button, the arrows and the player
    // buttons must keep consecutive ids.
    for (int32_t id = kCloseButton; id < kFirstPlayerButton + kPlayerButtons; ++id) ListenTo(id);
    if (local_ != nullptr) local_->AddListener(graph_);
    ListenToLocalPlayer();
    FillPlayerButtons();
    ShowSeriesCaption();
}

void CompareDlg::FillPlayerButtons() {
    // Each button is emptied first, so those left over after the fill hold nobody and OnCommand
    // ignores them.
    for (int32_t k = 0; k < kPlayerButtons; ++k) {
        RequireControl<PlayerCB>(kFirstPlayerButton + k).Hold(PlayerCB::kNoPlayer, false);
    }
    const Game* game = GetGame();
    const int32_t count = game != nullptr ? game->GetPlayerCount() : 0;
    int32_t next = kFirstPlayerButton;
    // An empty player slot uses up no button: with players 0 and 2 only, the second button holds
    // index 2. A click therefore asks the button for its index.
    for (int32_t index = 0; index < count && next < kFirstPlayerButton + kPlayerButtons; ++index) {
        if (game->GetPlayer(index) == nullptr) continue;
        RequireControl<PlayerCB>(next++).Hold(index, index == marked_);
        if (index == marked_) graph_->SetPlayerShown(index, true);
    }
    graph_->Refresh();
}

void CompareDlg::ShowSeriesCaption() {
    TextLabel& caption = RequireControl<TextLabel>(kCaption);
    // Series count from 1 and list entries from 0, so series 10 reads entry 9.
    caption.SetText(rows::ListText(kCaptionList, graph_->GetSeries() - 1));
    caption.Refresh();
}

void CompareDlg::OnCommand(int32_t message, void* data) {
    if (message == kCloseButton) {
        ScreenHost::Get()->CloseDialog();
    } else if (message == kPreviousButton || message == kNextButton) {
        graph_->StepSeries(message == kNextButton ? 1 : -1);
        ShowSeriesCaption();
    } else if (message >= kFirstPlayerButton && message < kFirstPlayerButton + kPlayerButtons && data != nullptr) {
        // Button k stands for player k: the buttons are filled in player order.
        const auto* button = FindControl<PlayerCB>(message);
        const int32_t index = button != nullptr ? button->GetPlayerIndex() : PlayerCB::kNoPlayer;
        if (index == PlayerCB::kNoPlayer) return;
        graph_->SetPlayerShown(index, *static_cast<uint8_t*>(data) != 0);
        graph_->Refresh();
    }
}
