// The proposal dialog.
#include "screens/ViewProposalDlg.h"

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_TradePkg.h"
#include "game/P_TreatyResponce.h"
#include "game/PacketStream.h"
#include "screens/PlayerItem.h"
#include "screens/RowLookups.h"
#include "screens/TextItem.h"
#include "screens/TradeItem.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "foundation/StringListId.h"

namespace {
// Shows one proposal to the local player, a treaty or a copied trade package, and sends the answer
// as a packet. ShowTreatyProposal and ShowTradePackage each set one kind, clear the other and
// rebuild the list, so the two are not on show together. Start must run before them, since it
// finds the list that rebuilding uses without a test. Both an answer and a change of proposals go
// through IsPending, and a proposal that has gone is replaced by a note with the answer buttons
// disabled.
constexpr int32_t kHeaderKey = 1;
const StringListId kCaptions{43000, 6, "ViewProposalDlg: captions"};
constexpr int32_t kGoneEntry = 4;
constexpr int32_t kNothingEntry = 5;
}  // namespace

void ViewProposalDlg::Start() {
    player_ = GetLocalPlayer();
    list_ = &RequireControl<Darklist>(kList);
    ListenTo(kCloseButton);
    ListenTo(kAcceptButton);
    ListenTo(kRejectButton);
    ListenTo(kList);
    ListenToLocalPlayer();
    ClearTreaty();
    // Opened without a proposal named, it shows the newest pending package, else the first
    // treaty another player proposes.
    if (player_ == nullptr) return;
    if (const TradePkg* package = player_->GetFirstProposal()) {
        ShowTradePackage(*package);
        return;
    }
    // The first match wins, by player index and then by type: if players 2 and 3 both propose, the
    // lowest type proposed by player 2 is shown. The player's own index and empty places are
    // passed over.
    for (int32_t other = 0; other < player::kMaxPlayers; ++other) {
        if (other == player_->GetIndex() || GetPlayer(other) == nullptr) continue;
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            if (player_->GetTreatyState(other, type) == TreatyRecord::kProposedByThem) {
                ShowTreatyProposal(other, type);
                return;
            }
        }
    }
    ShowNote(kNothingEntry);
}

// Both fields go to -1, the value ShowsTreaty takes as no treaty, because 0 is a valid player and
// a valid type.
void ViewProposalDlg::ClearTreaty() {
    treatyProposer_ = -1;
    treatyType_ = -1;
}

void ViewProposalDlg::ShowTreatyProposal(int32_t proposer, int32_t treatyType) {
    package_.reset();
    treatyProposer_ = proposer;
    treatyType_ = treatyType;
    RefreshList();
}

void ViewProposalDlg::ShowTradePackage(const TradePkg& package) {
    package_.emplace(package);
    ClearTreaty();
    RefreshList();
}

// A treaty is pending while the player's state towards the proposer still reads as proposed by
// them; a package is pending while the player's list still holds a match for the dialog's copy.
bool ViewProposalDlg::IsPending() const {
    if (player_ == nullptr) return false;
    if (ShowsTreaty()) {
        return GetPlayer(treatyProposer_) != nullptr &&
               player_->GetTreatyState(treatyProposer_, treatyType_) == TreatyRecord::kProposedByThem;
    }
    return package_ && player_->FindProposal(*package_) != nullptr;
}

void ViewProposalDlg::RefreshList() {
    list_->RemoveAll();
    if (player_ != nullptr && ShowsTreaty()) {
        list_->AddItem(new PlayerItem(treatyProposer_, treatyType_), false);
    } else if (package_) {
        // Rows go in above the ones before, so the proposer's offer heads the list.
        const player* proposer = GetPlayer(package_->GetProposer());
        const StringC name = proposer != nullptr ? proposer->GetName() : StringC();
        // The requested side is added first. Adding requested rows, their header, offered rows and
        // their header reads from the top as offers header, offered rows, requests header,
        // requested rows.
        TradeItem::AddSide(*list_, *package_, false);
        StringC requests = name;
        requests.AppendString(StringC(" Requets:"));
        list_->AddItem(new TextItem(kHeaderKey, requests), false);
        TradeItem::AddSide(*list_, *package_, true);
        StringC offers = name;
        offers.AppendString(StringC(" Offers:"));
        list_->AddItem(new TextItem(kHeaderKey, offers), false);
    }
    list_->Update();
    list_->SelectFirstSelectable();
    list_->Refresh();
    // An earlier note may have disabled the buttons, so they are enabled again with each new
    // proposal.
    EnableAnswers(true);
}

void ViewProposalDlg::ShowGone() { ShowNote(kGoneEntry); }

void ViewProposalDlg::ShowNote(int32_t entry) {
    list_->RemoveAll();
    list_->AddItem(new TextItem(kHeaderKey, rows::ListText(kCaptions, entry)), false);
    list_->Update();
    list_->Refresh();
    EnableAnswers(false);
}

void ViewProposalDlg::EnableAnswers(bool enabled) {
    for (int32_t id : {kAcceptButton, kRejectButton}) {
        auto& button = RequireControl<Button>(id);
        button.Enable(enabled);
        button.Refresh();
    }
}

// With nothing on show the click is ignored. If the proposal has gone, the dialog stays open with
// the note; otherwise one packet is sent and the dialog closes.
void ViewProposalDlg::Answer(bool accept) {
    if (player_ == nullptr || (!ShowsTreaty() && !package_)) return;
    if (!IsPending()) {
        ShowGone();
        return;
    }
    if (ShowsTreaty()) {
        // The answer to a treaty travels as a treaty state: in force for accept, none for reject.
        const P_TreatyResponce answer(player_->GetIndex(), treatyProposer_, treatyType_,
                                      accept ? TreatyRecord::kInForce : TreatyRecord::kNone);
        SendPacket(answer);
    } else {
        const P_TradePkg answer(*package_, accept ? P_TradePkg::kAccept : P_TradePkg::kReject);
        SendPacket(answer);
    }
    ScreenHost::Get()->CloseDialog();
}

void ViewProposalDlg::OnCommand(int32_t message, void* /*data*/) {
    switch (message) {
    case kCloseButton:
        ScreenHost::Get()->CloseDialog();
        break;
    case kAcceptButton:
        Answer(true);
        break;
    case kRejectButton:
        Answer(false);
        break;
    case player::kProposalsChanged:
        // The message does not tell which proposal changed, so IsPending decides. The first test
        // keeps a dialog that never had a proposal on its own note, not the one for a proposal
        // that has gone.
        if ((ShowsTreaty() || package_) && !IsPending()) ShowGone();
        break;
    default:
        break;
    }
}
