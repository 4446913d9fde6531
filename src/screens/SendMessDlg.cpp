// The message dialog.
#include "screens/SendMessDlg.h"

#include <algorithm>

#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_Espionage.h"
#include "game/PacketStream.h"
#include "screens/PlayerCB.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ControlEvents.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "foundation/StringListId.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{15701, 4, "message dialog: title and buttons"};

}  // namespace

// The local player is taken once, here, and may be null: UpdateSendButton and Send both test it
// before use.
SendMessDlg::SendMessDlg(Window* window) : ScreenController(window), local_(GetLocalPlayer()) {}

PlayerCB& SendMessDlg::PlayerButton(int32_t id) const { return RequireControl<PlayerCB>(id); }

void SendMessDlg::Start() {
    text_ = &RequireControl<Textpane>(kText);
    // Whatever the layout allows, a message never outgrows its packet.
    TextEditBuffer& buffer = text_->GetBuffer();
    // Takes the smaller of the two limits, so a layout that asks for less than the packet holds
    // keeps its own limit.
    buffer.SetMaxLength(std::min(buffer.GetMaxLength(), P_Espionage::kMaxTextLength));
    // The result is dropped on purpose: the label is asked for on opening, not first when the
    // pointer reaches a button.
    RequireControl<TextLabel>(kNameLabel);
    for (int32_t id : {kSendButton, kCloseButton, kAllButton}) ListenTo(id);
    for (int32_t k = 0; k < kPlayerButtons; ++k) {
        ListenTo(kFirstPlayerButton + k);
        PlayerButton(kFirstPlayerButton + k).SetShowTreaty(true);
    }
    all_ = false;
    // Opened without a recipient (the showcase does), the first other player is one.
    for (int32_t index = 0; index < Empire::kMaxPlayers && recipient_ < 0; ++index) {
        const player* other = ::GetPlayer(index);
        if (other != nullptr && other != local_) recipient_ = index;
    }
    FillPlayerButtons();
    UpdateSendButton();
    Cmnder::SwitchTarget(text_);
}

// Refilling the buttons also resets their checks, so a call while the dialog is open drops what
// the user had checked and leaves the new recipient's button checked.
void SendMessDlg::SetRecipient(int32_t playerIndex) {
    recipient_ = playerIndex;
    UpdateSendButton();
    FillPlayerButtons();
}

// Empties all the buttons, then fills them from the first without gaps, leaving out absent players
// and the local one. With players 0, 1, 2 and 4 and local player 1, buttons 15705, 15706 and 15707
// hold players 0, 2 and 4. A button's position is therefore no player index: read it back with
// GetPlayerIndex.
void SendMessDlg::FillPlayerButtons() {
    for (int32_t k = 0; k < kPlayerButtons; ++k) PlayerButton(kFirstPlayerButton + k).Hold(PlayerCB::kNoPlayer, false);
    // Nobody to write to until the opener names a recipient.
    if (recipient_ < 0) return;
    int32_t next = kFirstPlayerButton;
    // The second bound stops at 15720, which is the id of the all button and not a player's.
    for (int32_t index = 0; index < Empire::kMaxPlayers && next < kFirstPlayerButton + kPlayerButtons; ++index) {
        const player* other = ::GetPlayer(index);
        if (other == nullptr || other == local_) continue;
        PlayerButton(next++).Hold(index, index == recipient_);
    }
}

// Follows the recipient alone, not the checks or the text, so it has to run again whenever
// recipient_ changes.
void SendMessDlg::UpdateSendButton() {
    auto& send = RequireControl<Button>(kSendButton);
    send.Enable(local_ != nullptr && recipient_ >= 0 && ::GetPlayer(recipient_) != nullptr);
    send.Refresh();
}

// An id outside the player buttons, such as the -1 sent when the pointer leaves, or a button
// without a player changes neither text nor colour.
void SendMessDlg::ShowPlayerName(int32_t id) {
    TextLabel& label = RequireControl<TextLabel>(kNameLabel);
    if (id >= kFirstPlayerButton && id < kFirstPlayerButton + kPlayerButtons) {
        if (const player* other = PlayerButton(id).GetPlayer()) {
            label.SetText(other->GetName());
            label.SetColor(kNameColours[PlayerCB::RelationClass(local_, other)]);
        }
    }
    label.Refresh();
}

// Goes by its own last state, not by the checks on show: the first press checks every held button,
// the next clears them all, the recipient's included.
void SendMessDlg::ToggleAll() {
    all_ = !all_;
    for (int32_t k = 0; k < kPlayerButtons; ++k) {
        PlayerCB& button = PlayerButton(kFirstPlayerButton + k);
        if (button.GetPlayerIndex() == PlayerCB::kNoPlayer) continue;
        button.SetChecked(all_);
        button.Refresh();
    }
}

// Sends to the checked buttons, whatever recipient_ says. The text field is emptied even when
// nothing was sent, and the dialog stays open for another message.
void SendMessDlg::Send() {
    const StringC text = text_->GetText();
    if (text.GetLength() > 0 && local_ != nullptr) {
        for (int32_t k = 0; k < kPlayerButtons; ++k) {
            const PlayerCB& button = PlayerButton(kFirstPlayerButton + k);
            if (!button.IsChecked() || button.GetPlayerIndex() == PlayerCB::kNoPlayer) continue;
            SendPacket(P_Espionage(local_->GetIndex(), button.GetPlayerIndex(), 0, 0, 0, 0, 0,
                                   P_Espionage::kDeliverText, text));
        }
    }
    text_->SetText(StringC());
    text_->Refresh();
}

void SendMessDlg::OnCommand(int32_t message, void* data) {
    switch (message) {
    case controls::kPointerOver:
        if (data != nullptr) ShowPlayerName(*static_cast<int32_t*>(data));
        break;
    case controls::kPointerLeft:
        ShowPlayerName(-1);
        break;
    case kSendButton:
        Send();
        break;
    case kCloseButton:
        ScreenHost::Get()->CloseDialog();
        break;
    case kAllButton:
        ToggleAll();
        break;
    default:
        break;
    }
}
