// The network lobby.
#include "setup/LobbyWin.h"

#include <algorithm>

#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "net/NetDatagram.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "screens/LobbyTextItem.h"
#include "setup/StarMap.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "foundation/StringListId.h"

const StringListId LobbyWin::kTexts{44300, 12, "LobbyWin: texts"};

namespace {
// Session rows can be selected.
constexpr int32_t kSessionKey = 1;
}  // namespace

LobbyWin::~LobbyWin() { GetNetMan().RemoveListener(this); }

void LobbyWin::Start() {
    for (int32_t id = kBack; id <= kRefresh; ++id) ListenTo(RequireControl<Button>(id).GetId());
    sessions_ = &RequireControl<Darklist>(kSessions);
    ListenTo(kSessions);
    address_ = &RequireControl<Textpane>(kAddress);
    password_ = &RequireControl<Textpane>(kPassword);
    address_->Enable(true);
    password_->Enable(true);
    preview_ = &RequireControl<StarMap>(kPreview);
    for (int32_t id : {kSectors, kComputers, kHumans, kStatus}) RequireControl<TextLabel>(id);
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    ClearFigures();
    GetNetMan().AddListener(this);
    repeat_.SetPeriod(kJoinRepeat);
    Register();
}

std::string LobbyWin::GetStatus() const {
    const TextLabel* status = FindControl<TextLabel>(kStatus);
    return status != nullptr ? std::string(status->GetText().Chars()) : std::string();
}

void LobbyWin::SetStatus(const char* text) { SetFigure(kStatus, text); }

void LobbyWin::SetFigure(int32_t id, const std::string& text) {
    if (auto* label = FindControl<TextLabel>(id)) {
        label->SetText(StringC(text.c_str()));
        label->Refresh();
    }
}

void LobbyWin::ClearFigures() {
    SetFigure(kSectors, "0");
    SetFigure(kComputers, "0");
    SetFigure(kHumans, "0 / 0");
}

std::string LobbyWin::SelectedAddress() const {
    auto* row = sessions_ != nullptr ? dynamic_cast<LobbyTextItem*>(sessions_->GetSelected()) : nullptr;
    return row != nullptr ? std::string(row->GetText().Chars()) : std::string();
}

void LobbyWin::OnCommand(int32_t message, void* data) {
    ScreenHost* app = ScreenHost::Get();
    if (joining_) {
        switch (message) {
        case kNetEventJoined:
            joining_ = false;
            if (app != nullptr) app->SetScreen(ScreenId::Wait, false);
            return;
        case kNetEventSessionFull:
            joining_ = false;
            SetStatus("Unable to Join...Gaming Session Full");
            GetNetMan().Leave();
            return;
        case kNetEventWrongPassword:
            joining_ = false;
            SetStatus("Unable to Join...Password Incorrect");
            GetNetMan().Leave();
            return;
        case kNetEventJoinWaits:
            ShowProgress();
            return;
        case kNetEventJoinGivenUp: {
            // Why: a host that answered from another address than the one asked, one that kept
            // the join waiting, or one that never seated it.
            const NetMan& net = GetNetMan();
            const std::string seconds = std::to_string(net.GetJoinPatience() / 1000) + " s";
            const platform::NetAddress& answeredFrom = net.GetJoinAnsweredFrom();
            EndJoin((answeredFrom.IsSet()     ? "Unable to Join...Host Answered From " + answeredFrom.ToText()
                     : net.GetJoinWasHeld() ? "Unable to Join...Host Kept It Waiting " + seconds
                                            : "Unable to Join...No Seat in " + seconds)
                        .c_str());
            return;
        }
        case kNetEventOtherVersion: {
            // Both must run one version: which one the host runs tells the player which to get.
            const int32_t host = data != nullptr ? static_cast<const NetDatagram*>(data)->parameter : 0;
            EndJoin(("Unable to Join...Host Is Version " + std::to_string(host) + ", This Is " +
                     std::to_string(NetDatagram::kVersion))
                        .c_str());
            return;
        }
        case kNetEventOtherGame: {
            // The host's build, maths or data would play another game: the player is told what it
            // means in words; the digests of both sides go to the log for whoever compares them.
            const NetMan& net = GetNetMan();
            const GameIdentity own = net.GetGameIdentity();
            const GameIdentity host =
                GameIdentity::Read(static_cast<const NetDatagram*>(data)->payload.data() + NetDatagram::kTicketBytes);
            const std::string words = own.SayOther(host);
            DebugReport(ReportType::Error,
                        "Unable to join: " + words + ": its " + own.DescribeOther(host, "this machine's") + "\n");
            EndJoin(words.c_str());
            return;
        }
        case kBack:
            // The player gives up the join, waiting or not, and stays in the lobby.
            GetNetMan().Reset();
            joining_ = false;
            SetStatus("Join cancelled");
            return;
        default:
            // Everything else waits for the answer; the idler ends a join the host never answers.
            return;
        }
    }
    switch (message) {
    case kBack:
        GetNetMan().Reset();
        if (app != nullptr) app->SetScreen(ScreenId::Providers, false);
        break;
    case kJoin:
    case kSessionDoubleClick:
        Join();
        break;
    case kHost:
        if (app != nullptr) app->SetScreen(ScreenId::Host, false);
        break;
    case kRefresh:
        RefreshSessions();
        ContactHost();
        break;
    case kSessions:
        ContactHost();
        break;
    case kNetEventQueryReply:
        if (data != nullptr) ShowFigures(*static_cast<const NetDatagram*>(data));
        break;
    default:
        break;
    }
}

void LobbyWin::Tick() {
    if (!joining_) return;
    NetMan& net = GetNetMan();
    if (net.GetJoinTimeLeft() == 0) {
        // The manager gives the join up by its clock and says why (kNetEventJoinGivenUp); a join it no
        // longer runs has no time left either.
        net.RepeatJoin();
        if (joining_) EndJoin("Unable to Join...No Seat in Time");
        return;
    }
    const bool waiting = net.GetJoinWait() > 0;
    if (!waiting && waitShown_ != 0) {
        // The wait is over: the same answer goes again at once.
        net.RepeatJoin();
        repeat_.Restart();
    }
    ShowProgress();
    if (!waiting && repeat_.IsDue()) net.RepeatJoin();
}

void LobbyWin::EndJoin(const char* status) {
    NetMan& net = GetNetMan();
    net.GetTransport().DrainSocket();
    net.Reset();
    joining_ = false;
    SetStatus(status);
}

void LobbyWin::ShowProgress() {
    const NetMan& net = GetNetMan();
    const auto wait = static_cast<int32_t>((net.GetJoinWait() + 999) / 1000);
    const auto left = static_cast<int32_t>((net.GetJoinTimeLeft() + 999) / 1000);
    if (wait == waitShown_ && left == leftShown_) return;
    waitShown_ = wait;
    leftShown_ = left;
    // A wait is not the player's password: the host takes none for a while after too many
    // wrong ones. The join's patience is one clock, waits included.
    const std::string text = wait > 0 ? "Too many wrong passwords: retry in " + std::to_string(wait) + " s, " + std::to_string(left) + " s left"
                                      : "Connecting... " + std::to_string(left) + " s left";
    SetStatus(text.c_str());
}

int32_t LobbyWin::MsUntilDue() const {
    if (!joining_) return 1000;
    const NetMan& net = GetNetMan();
    // The count-downs turn each second.
    const int64_t wait = net.GetJoinWait();
    const int64_t left = wait > 0 ? wait : net.GetJoinTimeLeft();
    const auto turn = static_cast<int32_t>(left > 0 ? (left - 1) % 1000 + 1 : 1);
    return wait > 0 ? turn : std::min(turn, repeat_.MsUntilDue());
}

bool LobbyWin::OpenJoin(const std::string& address) {
    NetMan& net = GetNetMan();
    net.SetPassword(std::string(password_->GetText().Chars()));
    return net.OpenJoin(address, 0);
}

void LobbyWin::Join() {
    NetMan& net = GetNetMan();
    if (net.IsNetworkGame()) return;
    joining_ = true;
    const std::string typed(address_->GetText().Chars());
    std::string address = net.GetTransport().IsUdpChosen() ? typed : std::string();
    const char* failure = "Failed to establish a connection...";
    if (address.empty()) {
        address = SelectedAddress();
        failure = "Failed to establish a connection";
        if (address.empty()) {
            joining_ = false;
            PlaySound(kFailedSound, false);
            SetStatus("No sessions available");
            return;
        }
    }
    if (!OpenJoin(address)) {
        joining_ = false;
        SetStatus(failure);
        return;
    }
    PlaySound(kConnectingSound, false);
    waitShown_ = 0;
    leftShown_ = -1;
    ShowProgress();
    repeat_.Restart();
}

void LobbyWin::ContactHost() {
    joining_ = false;
    const std::string address = SelectedAddress();
    NetMan& net = GetNetMan();
    if (address.empty()) {
        ClearFigures();
        preview_->SetSeed(0);
        preview_->SetStarCount(0);
        preview_->Refresh();
        return;
    }
    if (net.IsNetworkGame()) {
        SetStatus("Already in a session...");
        return;
    }
    SetStatus("Contacting Host...");
    if (!net.QueryHost(address)) SetStatus("Failed...");
    // The query's socket is not kept: joining opens its own.
    if (!net.IsNetworkGame()) net.Reset();
}

void LobbyWin::RefreshSessions() {
    sessions_->RemoveAll();
    // This system lists no sessions by itself: the host typed in is the one known.
    const std::string typed(address_->GetText().Chars());
    if (!typed.empty()) {
        auto* row = new LobbyTextItem();
        row->SetKey(kSessionKey);
        row->SetText(StringC(typed.c_str()));
        sessions_->AddItem(row, false);
    }
    sessions_->Update();
    sessions_->SelectFirstSelectable();
    sessions_->Refresh();
}

void LobbyWin::ShowFigures(const NetDatagram& reply) {
    if (reply.payload.size() < 4) return;
    const auto byte = [&reply](size_t i) { return std::to_string(static_cast<int>(reply.payload[i])); };
    SetFigure(kComputers, byte(1));
    SetFigure(kHumans, byte(0) + " / " + byte(2));
    SetFigure(kSectors, byte(3));
    preview_->SetSeed(reply.parameter);
    preview_->SetStarCount(reply.payload[3]);
    preview_->Refresh();
    SetStatus("");
}
