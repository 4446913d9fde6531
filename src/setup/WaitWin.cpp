// The waiting room's screen.
#include "setup/WaitWin.h"

#include <deque>
#include <string>
#include <vector>

#include "foundation/StringC.h"
#include "game/GameSetup.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "net/NetDatagram.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "platform/SystemServices.h"
#include "screens/FlagViewer.h"
#include "screens/FleetViewer.h"
#include "screens/PlayerSlotItem.h"
#include "screens/TextItem.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "foundation/StringListId.h"

// The title, and the layout's captions up to the host's Remove button's, entry 11.
const StringListId WaitWin::kTexts{44700, 12, "WaitWin: title and captions"};

namespace {
// One key for all player rows; ShowPlayers counts on this when it adds them in reverse.
constexpr int32_t kPlayerRowKey = 1;
constexpr int32_t kMessageRowKey = 0;
}  // namespace

// Undoes the AddListener of Start; otherwise network events would still go to a destroyed screen.
WaitWin::~WaitWin() { GetNetMan().RemoveListener(this); }

void WaitWin::Start() {
    // Relies on the ids from kStart to kNextSpecies being consecutive and each belonging to a
    // button; an id put in between needs a button too.
    for (int32_t id = kStart; id <= kNextSpecies; ++id) ListenTo(RequireControl<Button>(id).GetId());
    ListenTo(RequireControl<Button>(kSend).GetId());
    ListenTo(RequireControl<Button>(kRemove).GetId());
    players_ = &RequireControl<Darklist>(kPlayers);
    ListenTo(kPlayers);
    messages_ = &RequireControl<Darklist>(kMessages);
    flags_ = &RequireControl<FlagViewer>(kFlags);
    fleet_ = &RequireControl<FleetViewer>(kFleet);
    name_ = &RequireControl<Textpane>(kName);
    chat_ = &RequireControl<Textpane>(kChat);
    RequireControl<TextLabel>(kSpecies);
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    Button& start = RequireControl<Button>(kStart);
    // Stays off until FollowCommitState finds the room ready.
    start.Enable(false);
    start.Refresh();
    // The room keeps a reference to the link, so the link is made first and must live as long as
    // the room.
    link_ = std::make_unique<NetManWaitRoomLink>(GetNetMan());
    room_ = std::make_unique<WaitRoom>(*link_, WaitRoomSpeciesNames());
    room_->Open();
    name_->SetText(StringC("UnNamed"));
    chat_->SetText(StringC());
    // Registered only once the room is open and the control pointers are set, because the event
    // handlers use both.
    GetNetMan().AddListener(this);
    ShowChoices();
    ShowPlayers();
    ShowMessages();
    RequireControl<Button>(kRemove);
    FollowSelection();
}

int32_t WaitWin::SelectedNumber() const {
    const auto* row = dynamic_cast<const PlayerSlotItem*>(players_->GetSelected());
    // 0 stands for no player row selected. Numbers start at 1, so WaitRoom::CanRemove finds no row
    // for it and refuses.
    return row != nullptr ? row->GetNumber() : 0;
}

void WaitWin::FollowSelection() {
    // Shown to the host while another player's row is selected.
    if (auto* remove = FindControl<Button>(kRemove)) {
        const bool can = room_->CanRemove(SelectedNumber());
        remove->Show(can);
        remove->Enable(can);
        remove->Refresh();
    }
}

void WaitWin::ShowChoices() {
    flags_->SetFlag(room_->GetFlag());
    fleet_->SetStyle(room_->GetStyle());
    flags_->Refresh();
    fleet_->Refresh();
    if (auto* label = FindControl<TextLabel>(kSpecies)) {
        label->SetText(StringC(room_->GetSpeciesName().c_str()));
        label->Refresh();
    }
}

void WaitWin::ShowPlayers() {
    players_->RemoveAll();
    // Rows of one key go in before the earlier ones: the last player first, so number 1 tops the list.
    const std::vector<WaitRoom::Row>& rows = room_->GetRows();
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        const WaitRoom::Row& row = *at;
        auto* item = new PlayerSlotItem(StringC(row.name.c_str()), row.flag, StringC(row.species.c_str()), row.style,
                                        row.number);
        item->SetKey(kPlayerRowKey);
        players_->AddItem(item, false);
    }
    players_->Update();
    // Rebuilding the list discards the selected item, so a selection is made anew, not necessarily
    // on the player selected before.
    players_->SelectFirstSelectable();
    players_->Refresh();
}

void WaitWin::ShowMessages() {
    messages_->RemoveAll();
    // The oldest first, so the newest ends on top.
    const std::deque<std::string>& lines = room_->GetMessages();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        messages_->AddItem(new TextItem(kMessageRowKey, StringC(line->c_str())), false);
    }
    messages_->Update();
    messages_->Refresh();
}

void WaitWin::FollowCommitState() {
    if (auto* start = FindControl<Button>(kStart)) {
        // Asks CanStart, not the stricter MayStartNow, so the button can be on while a seat has
        // yet to be heard; StartGame checks that at the click.
        const bool ready = room_->CanStart();
        // Lets a scripted run wait for the button instead of guessing how long the commits take.
        if (ready && !start->IsEnabled()) platform::DebugOutput("Waiting room: the game can start.\n");
        start->Enable(ready);
        start->Refresh();
    }
}

void WaitWin::OnCommand(int32_t message, void* data) {
    // What data points to depends on the message: a datagram for commits, departures and texts,
    // but plain characters for a refused join. The pointer may be followed only in the cases that
    // carry a datagram.
    const auto* datagram = static_cast<const NetDatagram*>(data);
    switch (message) {
    case kStart:
        StartGame();
        return;
    case kLeave:
        room_->Leave();
        if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Lobby, false);
        return;
    case kCommit:
        // Flag and style are read back from the viewers first, so what is committed is what they
        // show. The species is kept by the room alone.
        room_->SetFlag(flags_->GetFlag());
        room_->SetStyle(fleet_->GetStyle());
        room_->Commit(std::string(name_->GetText().Chars()));
        ShowMessages();
        return;
    case kPreviousStyle:
    case kNextStyle:
        // Steps from the style on view, which may differ from the room's last one.
        room_->SetStyle(fleet_->GetStyle());
        room_->StepStyle(message == kNextStyle ? 1 : -1);
        ShowChoices();
        return;
    case kPreviousFlag:
    case kNextFlag:
        room_->SetFlag(flags_->GetFlag());
        room_->StepFlag(message == kNextFlag ? 1 : -1);
        ShowChoices();
        return;
    case kPreviousSpecies:
    case kNextSpecies:
        room_->StepSpecies(message == kNextSpecies ? 1 : -1);
        ShowChoices();
        return;
    case kRemove:
        // The list is not touched here; the row disappears when kNetEventPlayerLeft arrives.
        room_->Remove(SelectedNumber());
        return;
    case kPlayers:
        FollowSelection();
        return;
    case kSend:
        // The input is cleared only when something was sent.
        if (room_->Chat(std::string(chat_->GetText().Chars()))) {
            chat_->SetText(StringC());
            chat_->Refresh();
        }
        return;
    case kNetEventCommitAccepted:
        if (datagram != nullptr) room_->OnCommitAccepted(*datagram);
        // Another player's commit may have moved this machine's flag or style on, so the choices
        // are redrawn along with the rows.
        ShowChoices();
        ShowPlayers();
        FollowCommitState();
        return;
    case kNetEventCommitRefused:
        room_->OnCommitRefused();
        ShowMessages();
        return;
    case kNetEventAllCommitted:
        FollowCommitState();
        return;
    case kNetEventPlayerLeft:
        // For this event the datagram's parameter is the seat's index from 0, and its sequence
        // field carries the reason.
        if (datagram != nullptr) room_->OnPlayerLeft(datagram->parameter, datagram->sequence == kNetStopSilent);
        ShowPlayers();
        ShowMessages();
        // The counts and rows have changed, so the start button is judged again; a seat that fell
        // empty switches it off.
        FollowCommitState();
        FollowSelection();
        return;
    case kNetEventHostClosed: {
        // Why the seat went (the host heard nothing from this machine, removed it, or fell silent
        // itself) is read over the room, as orvsim prints it; OK leads to the lobby.
        NetMan& net = GetNetMan();
        // Copied before net.Leave(), so the text does not depend on what leaving does to the
        // manager.
        std::string why = net.HasStopped() ? net.GetStopMessage() : std::string();
        net.Leave();
        // Captures nothing, so the dialog can call it later without holding on to this screen or
        // the handler's locals.
        const auto toLobby = [] {
            if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Lobby, false);
        };
        if (!why.empty()) {
            if (why.back() == '\n') why.pop_back();
            ConfirmDlg::Question notice;
            notice.text = StringC(why.c_str());
            notice.keepCaption = ConfirmDlg::kOk;
            notice.notice = true;
            notice.kept = toLobby;
            // Once the question is up, its answer leads to the lobby. If it cannot be asked, the
            // change happens right away below.
            if (ConfirmDlg::Ask(std::move(notice))) return;
        }
        toLobby();
        return;
    }
    case kNetEventText:
        if (datagram != nullptr) room_->OnText(*datagram);
        ShowMessages();
        return;
    case kNetEventJoinRefused:
        // The host's player learns of refused joins; the data is the message's text.
        if (data != nullptr) room_->OnJoinRefused(static_cast<const char*>(data));
        ShowMessages();
        return;
    case kNetEventPlayerCount:
        room_->OnPlayerCount();
        ShowPlayers();
        // A newly joined player has no flag or style yet, which turns an enabled start button off
        // again.
        FollowCommitState();
        FollowSelection();
        return;
    default:
        return;
    }
}

void WaitWin::StartGame() {
    // Asked again at the click, since the button follows a weaker condition and the room may have
    // changed since it was enabled.
    if (!room_->MayStartNow()) return;
    GameSetup& record = link_->GetNewGameRecord();
    // Must come before the packet is built from the record. Without species nothing is sent and
    // the room stays open.
    if (!room_->FillGame(record)) return;
    const P_newgm packet(record);
    // Sending starts the game here at once and may end this screen.
    SendPacket(packet, true);
}
