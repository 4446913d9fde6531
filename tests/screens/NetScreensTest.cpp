// The network screens in the harness: which protocol can be chosen, the host's player counts, a
// join that fails or is never answered, hosting into the waiting room, and how each screen looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ScreenHarness.h"
#include "design/OptionWin.h"
#include "foundation/CommandListener.h"
#include "foundation/Report.h"
#include "net/GameIdentity.h"
#include "net/NetDatagram.h"
#include "net/NetJoin.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/PlayerSlot.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/Termination.h"
#include "platform/null/MemoryNetwork.h"
#include "setup/NetStopWatch.h"
#include "drivers/ShowcaseGame.h"
#include "draw/Gxfont.h"
#include "draw/OrvLook.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "setup/Gmstart.h"
#include "setup/HostWin.h"
#include "setup/LobbyWin.h"
#include "setup/ProvidersWin.h"
#include "setup/StarMap.h"
#include "setup/WaitWin.h"
#include "support/RecordingFeedback.h"
#include "ui/ColumnText.h"
#include "ui/ControlSupport.h"
#include "screens/TextItem.h"
#include "ui/Darklist.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/Stxtpane.h"
#include "ui/ControlEvents.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "ui/ValueControl.h"
#include "shell/AcceleratorTable.h"

namespace {


class NetScreensTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        GetNetMan().Reset();
        // Any free port: two runs at once never meet.
        HostWin::SetPort(0);
    }
    void TearDown() override {
        // Empty entries and unanswered joins are ordinary here: nothing may assert.
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        GetNetMan().Reset();
        GetNetMan().SetClock(nullptr);
        GetNetMan().SetGameIdentity(std::nullopt);
        NetSecret::UseLightStretching(false);
        if (network_ != nullptr) {
            // The manager lets go of its sockets before the network they live on goes.
            platform::InstallSocketMaker(std::move(oldMaker_));
            network_.reset();
        }
        HostWin::ResetPort();
        ScreenHarness::TearDown();
    }
    template <class T>
    T* Control(int32_t id) const {
        return dynamic_cast<T*>(ScreenWindow()->FindById(id));
    }
    void SetValue(int32_t id, int32_t value) {
        auto* control = Control<ValueControl>(id);
        ASSERT_NE(control, nullptr);
        control->SetValue(value);
        control->BroadcastValue();
    }
    std::string Label(int32_t id) const {
        auto* label = Control<TextLabel>(id);
        return label != nullptr ? std::string(label->GetText().Chars()) : std::string("(none)");
    }
    bool Enabled(int32_t id) const {
        Pane* pane = ScreenWindow()->FindById(id);
        return pane != nullptr && pane->IsEnabled();
    }
    template <class T>
    T* Screen() const {
        return dynamic_cast<T*>(app_->GetScreen());
    }
    // The program's manager makes its sockets on an in-memory network until the test has ended.
    platform::MemoryNetwork& UseMemoryNetwork() {
        network_ = std::make_unique<platform::MemoryNetwork>();
        oldMaker_ = platform::InstallSocketMaker(network_->Maker());
        return *network_;
    }

    // A host the test plays for the lobby's joins, at the game's port of the in-memory network.
    class ScriptedHost {
    public:
        // pass: a pass of the program's main loop.
        ScriptedHost(std::unique_ptr<platform::DatagramSocket> socket, std::function<void()> pass)
            : socket_(std::move(socket)), pass_(std::move(pass)) {}
        // The joins that reached it since the last call; the joiner's address and ticket from them.
        std::vector<NetDatagram> Joins() {
            std::vector<NetDatagram> taken;
            std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
            platform::NetAddress from;
            for (int32_t size; (size = socket_->Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
                NetDatagram datagram;
                std::string why;
                if (NetDatagram::Decode(buffer.data(), size, datagram, why) && datagram.type == kNetJoin) {
                    taken.push_back(datagram);
                    joiner_ = from;
                    ticket_.assign(datagram.payload.begin(), datagram.payload.begin() + NetDatagram::kTicketBytes);
                    const auto key = datagram.payload.begin() + NetDatagram::kAnswerKeyOffset;
                    answerKey_.assign(key, key + NetDatagram::kAnswerKeyBytes);
                }
            }
            return taken;
        }
        // Its challenge, made with the password.
        void Challenge(std::string_view password) {
            const NetSecret::Salt salt = NetSecret::MakeSalt();
            const std::vector<uint8_t> records =
                NetSecret::MakeChallenge(NetSecret::MakeKey(), NetSecret::Stretch(password, salt), salt, joiner_, 0).Write();
            Send(kNetChallenge, 0, records);
        }
        // It takes no answers for that many seconds: the refusal of the last answer.
        void Refuse(int32_t seconds) { Send(kNetWrongPassword, seconds, answerKey_); }
        // It runs that network version, not the joiner's.
        void RefuseVersion(int32_t version) { Send(kNetOtherVersion, NetDatagram::kVersion, {}, version); }
        // It plays that game, not the joiner's.
        void RefuseGame(const GameIdentity& game) {
            std::vector<uint8_t> records(NetDatagram::kIdentityBytes);
            game.Write(records.data());
            Send(kNetOtherGame, 0, records);
        }

    private:
        void Send(int32_t type, int32_t sequence, const std::vector<uint8_t>& records,
                  int32_t version = NetDatagram::kVersion) {
            NetDatagram reply(type, NetDatagram::kSystemSender, sequence, version);
            reply.payload = ticket_;
            reply.payload.insert(reply.payload.end(), records.begin(), records.end());
            const std::vector<uint8_t> bytes = reply.Encode();
            socket_->SendTo(joiner_, bytes.data(), static_cast<int32_t>(bytes.size()));
            GetNetMan().Poll();
            pass_();
        }
        std::unique_ptr<platform::DatagramSocket> socket_;
        std::function<void()> pass_;
        platform::NetAddress joiner_;
        std::vector<uint8_t> ticket_;
        std::vector<uint8_t> answerKey_;
    };
    // The open lobby given the in-memory host's address and the password.
    void TypeHostAndPassword() {
        for (const auto& [id, text] : {std::pair{LobbyWin::kAddress, "127.0.0.1:18984"}, {LobbyWin::kPassword, "right"}}) {
            Control<Textpane>(id)->SetText(StringC(text));
            Control<Textpane>(id)->Refresh();
        }
    }
    // The lobby open with the in-memory host's address and the password typed, the manager on
    // the test's clock; false when the lobby did not open.
    bool OpenLobbyTyped() {
        NetMan& net = GetNetMan();
        net.SetClock([this] { return static_cast<int64_t>(clock_->Milliseconds()); });
        net.GetTransport().ChooseUdp();
        if (Open(ScreenId::Lobby) == nullptr) return false;
        TypeHostAndPassword();
        return true;
    }
    // A host of three seats with the password at the game's port of the in-memory network, on
    // the test's clock; false when it could not open.
    bool OpenHostOfThree(NetMan& host) {
        host.SetClock([this] { return static_cast<int64_t>(clock_->Milliseconds()); });
        host.SetPassword("right");
        if (!host.OpenHost(NetOrv_WinUDPIPX::kGamePort)) return false;
        host.GetTransport().GetNewGameRecord().humanCount = 3;
        return true;
    }
    // The lobby open on the in-memory network with the host's address and the password typed,
    // the manager on the test's clock; the host the test plays.
    ScriptedHost HostForTheLobby() {
        platform::MemoryNetwork& network = UseMemoryNetwork();
        NetSecret::UseLightStretching(true);
        auto socket = network.MakeSocket();
        EXPECT_TRUE(socket->Bind(NetOrv_WinUDPIPX::kGamePort));
        EXPECT_TRUE(OpenLobbyTyped());
        if (auto* lobby = Screen<LobbyWin>()) lobby->GetPreview()->SetSeed(4711);
        return ScriptedHost(std::move(socket), [this] { Pass(); });
    }
    // The in-memory network of UseMemoryNetwork.
    platform::MemoryNetwork& Network() { return *network_; }

private:
    std::unique_ptr<platform::MemoryNetwork> network_;
    platform::SocketMaker oldMaker_;
};

TEST_F(NetScreensTest, OnlyTheInstalledProtocolCanBeChosenAndLeadsToTheLobby) {
    ASSERT_NE(Open(ScreenId::Providers), nullptr);
    EXPECT_TRUE(Enabled(ProvidersWin::kUdp));
    EXPECT_FALSE(Enabled(ProvidersWin::kIpx)) << "IPX is not installed here";
    EXPECT_FALSE(Enabled(ProvidersWin::kModem));
    EXPECT_FALSE(Enabled(ProvidersWin::kSerial));
    ExpectLooksLike("providers-screen.png");
    Click(320, 214);  // UDP
    ASSERT_NE(Screen<LobbyWin>(), nullptr);
    EXPECT_TRUE(GetNetMan().GetTransport().IsUdpChosen());
    Click(86, 453);  // Back
    ASSERT_NE(Screen<ProvidersWin>(), nullptr);
    Click(320, 388);  // Back
    EXPECT_NE(Screen<Gmstart>(), nullptr);
}

// The lobby hears its window's controls and the network manager alike: a text entry's Enter (its
// id as data) is not a host's reply, whose datagram it would read from the id.
TEST_F(NetScreensTest, TheLobbyTakesATextEnteredForNoNetworkEvent) {
    ASSERT_NE(Open(ScreenId::Lobby), nullptr);
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    NetDatagram reply(kNetQueryReply, NetDatagram::kSystemSender, 0, 4711);
    reply.payload = {2, 5, 8, 40};  // humans, computers, seats, sectors
    lobby->OnCommand(kNetEventQueryReply, &reply);
    ASSERT_EQ(Label(LobbyWin::kSectors), "40");
    const std::vector<std::string> shown = {Label(LobbyWin::kSectors), Label(LobbyWin::kComputers),
                                            Label(LobbyWin::kHumans), lobby->GetStatus()};
    int32_t entry = LobbyWin::kAddress;
    lobby->OnCommand(controls::kTextEntered, &entry);
    EXPECT_EQ((std::vector<std::string>{Label(LobbyWin::kSectors), Label(LobbyWin::kComputers),
                                        Label(LobbyWin::kHumans), lobby->GetStatus()}),
              shown);
    EXPECT_EQ(Screen<LobbyWin>(), lobby);
}

TEST_F(NetScreensTest, HostPlayerCountsShareSixteenSeats) {
    ASSERT_NE(Open(ScreenId::Host), nullptr);
    EXPECT_EQ(Control<ValueControl>(HostWin::kHumans)->GetValue(), 2);
    EXPECT_EQ(Control<ValueControl>(HostWin::kLevel)->GetValue(), 1);
    EXPECT_STREQ(Control<Textpane>(HostWin::kGameName)->GetText().GetCString(), "GameName");
    struct Case {
        int32_t moved;
        int32_t value;
        int32_t other;
        int32_t otherMaximum;
    };
    const Case cases[] = {
        {HostWin::kComputers, 10, HostWin::kHumans, 6},
        {HostWin::kHumans, 12, HostWin::kComputers, 10},  // more than the six seats left: six
        {HostWin::kComputers, 0, HostWin::kHumans, 16},
        {HostWin::kHumans, 12, HostWin::kComputers, 4},
        {HostWin::kComputers, 9, HostWin::kHumans, 12},  // more than the four seats left: four
    };
    for (const Case& c : cases) {
        SetValue(c.moved, c.value);
        EXPECT_EQ(Control<ValueControl>(c.other)->GetMaximum(), c.otherMaximum) << c.moved << " = " << c.value;
        const int32_t computers = Control<ValueControl>(HostWin::kComputers)->GetValue();
        EXPECT_LE(computers + Control<ValueControl>(HostWin::kHumans)->GetValue(), HostWin::kMaxPlayers);
    }
    SetValue(HostWin::kSectors, 150);
    EXPECT_EQ(Screen<HostWin>()->GetPreview()->GetStarCount(), StarMap::kMaxStars);
    Screen<HostWin>()->GetPreview()->SetSeed(4711);
    SetValue(HostWin::kSectors, 30);
    Wait(100);
    ExpectLooksLike("host-screen.png");
}

// The host screen keeps a sector for every player where the counts are chosen, as the set-up
// screen does: a galaxy made smaller than its players leaves fewer players (the computer players
// first; the humans keep their least, and a galaxy below them grows back), and more players take
// more sectors. What it hosts is what it shows.
TEST_F(NetScreensTest, TheHostScreenHostsTheGalaxyAndPlayersItShows) {
    ASSERT_NE(Open(ScreenId::Host), nullptr);
    auto* host = Screen<HostWin>();
    ASSERT_NE(host, nullptr);
    struct Step {
        int32_t control;
        int32_t value;
        // What the controls show after it.
        int32_t sectors;
        int32_t computers;
        int32_t humans;
    };
    const Step steps[] = {
        {HostWin::kComputers, 3, 20, 3, 2},
        {HostWin::kSectors, 4, 4, 2, 2},
        {HostWin::kSectors, 2, 2, 0, 2},
        {HostWin::kHumans, 5, 5, 0, 5},
        {HostWin::kComputers, 4, 9, 4, 5},
        {HostWin::kSectors, 7, 7, 2, 5},
        {HostWin::kSectors, 3, 3, 0, 3},
        {HostWin::kSectors, 1, 2, 0, 2},
        {HostWin::kComputers, 14, 16, 14, 2},
        {HostWin::kSectors, 5, 5, 3, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.control) + " = " + std::to_string(step.value));
        SetValue(step.control, step.value);
        EXPECT_EQ(Control<ValueControl>(HostWin::kSectors)->GetValue(), step.sectors);
        EXPECT_EQ(Control<ValueControl>(HostWin::kComputers)->GetValue(), step.computers);
        EXPECT_EQ(Control<ValueControl>(HostWin::kHumans)->GetValue(), step.humans);
        EXPECT_EQ(host->GetPreview()->GetStarCount(), step.sectors) << "the preview shows the galaxy";
        // The seats left for either count stay what a move of the other leaves.
        EXPECT_EQ(Control<ValueControl>(HostWin::kHumans)->GetMaximum(), HostWin::kMaxPlayers - step.computers);
        EXPECT_EQ(Control<ValueControl>(HostWin::kComputers)->GetMaximum(),
                  std::min(HostWin::kMaxComputers, HostWin::kMaxPlayers - step.humans));
    }
    Click(250, 453);  // Host
    ASSERT_NE(Screen<WaitWin>(), nullptr);
    const GameSetup& record = GetNetMan().GetTransport().GetNewGameRecord();
    EXPECT_EQ(record.sectorCount, 5);
    EXPECT_EQ(record.lastPlayerIndex + 1, 5);
    EXPECT_EQ(record.humanCount, 2);
    Click(86, 453);  // Leave
}

TEST_F(NetScreensTest, HostingOpensTheWaitingRoomWithTheHostsRowAndAGalaxyForEveryPlayer) {
    ASSERT_NE(Open(ScreenId::Host), nullptr);
    SetValue(HostWin::kSectors, 3);
    SetValue(HostWin::kComputers, 3);
    SetValue(HostWin::kHumans, 2);
    Click(250, 453);  // Host
    auto* wait = Screen<WaitWin>();
    ASSERT_NE(wait, nullptr);
    NetMan& net = GetNetMan();
    EXPECT_TRUE(net.IsNetworkGame());
    EXPECT_TRUE(net.IsHost());
    EXPECT_NE(net.GetTransport().GetPort(), 0);
    EXPECT_NE(net.GetTransport().GetPort(), NetOrv_WinUDPIPX::kGamePort);
    const GameSetup& record = net.GetTransport().GetNewGameRecord();
    EXPECT_EQ(record.humanCount, 2);
    EXPECT_EQ(record.lastPlayerIndex, 4);
    EXPECT_EQ(record.sectorCount, 5) << "raised to the number of players, as the screen showed";
    ASSERT_EQ(wait->GetRoom().GetRows().size(), 1u);
    EXPECT_FALSE(Enabled(WaitWin::kStart));

    // The host's commit is its own: accepted at once.
    Click(476, 453);  // Commit
    const WaitRoom::Row* own = wait->GetRoom().FindRow(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "UnNamed");
    EXPECT_EQ(own->flag, 0);
    EXPECT_EQ(wait->GetRoom().GetMessages().front(), "msg. No conflicts detected");
    // The newest message tops the list; the host's row tops the players.
    auto* newest = dynamic_cast<TextItem*>(Control<Darklist>(WaitWin::kMessages)->GetFirst());
    ASSERT_NE(newest, nullptr);
    EXPECT_STREQ(newest->GetText().GetCString(), "msg. No conflicts detected");
    EXPECT_FALSE(Enabled(WaitWin::kStart)) << "the second human has not joined";
    Click(605, 214);  // next species
    EXPECT_EQ(wait->GetRoom().GetSpecies(), 5);
    Wait(100);
    ExpectLooksLike("wait-screen.png");

    Click(86, 453);  // Leave
    EXPECT_NE(Screen<LobbyWin>(), nullptr);
    EXPECT_FALSE(net.IsNetworkGame());
}

TEST_F(NetScreensTest, TheWaitingRoomFollowsTheNetworksEvents) {
    ASSERT_NE(Open(ScreenId::Host), nullptr);
    Click(250, 453);  // Host: two humans
    auto* wait = Screen<WaitWin>();
    ASSERT_NE(wait, nullptr);
    Click(476, 453);  // the host commits
    NetMan& net = GetNetMan();
    NetOrv_WinUDPIPX& transport = net.GetTransport();

    // A second machine joins and commits flag 7, style 3, species 2.
    transport.SetPlayerCount(2);
    net.Broadcast(kNetEventPlayerCount, nullptr);
    ASSERT_EQ(wait->GetRoom().GetRows().size(), 2u);
    PlayerSlot choice;
    choice.flag = 7;
    choice.shipStyle = 3;
    choice.species = 2;
    choice.SetName("Guest");
    NetDatagram commit(kNetCommit, NetDatagram::kSystemSender, 0, 1);
    commit.payload.resize(PlayerSlot::kCommitBytes);
    choice.WriteCommit(commit.payload.data());
    transport.GetSlot(1) = choice;
    transport.GetSlot(1).used = 1;
    net.Broadcast(kNetEventCommitAccepted, &commit);
    net.Broadcast(kNetEventAllCommitted, nullptr);
    EXPECT_EQ(wait->GetRoom().FindRow(2)->name, "Guest");
    EXPECT_EQ(wait->GetRoom().FlagHolder(7), 2);
    EXPECT_TRUE(Enabled(WaitWin::kStart));

    NetDatagram text(kNetText, NetDatagram::kSystemSender, 0, 2);
    text.SetText("ready");
    net.Broadcast(kNetEventText, &text);
    auto* newest = dynamic_cast<TextItem*>(Control<Darklist>(WaitWin::kMessages)->GetFirst());
    ASSERT_NE(newest, nullptr);
    EXPECT_STREQ(newest->GetText().GetCString(), "2. ready");

    // The host's line of refused joins, updated in place: the wrong answers and the joins held.
    for (const char* line : {"Wrong password from 10.0.0.11 (12/12 a minute)\n",
                             "12/12 wrong passwords a minute; 3 joins wait\n"}) {
        net.Broadcast(kNetEventJoinRefused, const_cast<char*>(line));
    }
    ASSERT_EQ(wait->GetRoom().GetMessages().size(), 3u);
    EXPECT_EQ(wait->GetRoom().GetMessages()[0], "msg. 12/12 wrong passwords a minute; 3 joins wait\n");
    EXPECT_EQ(wait->GetRoom().GetMessages()[1], "2. ready");
    ExpectLooksLike("wait-room-joins-held.png");

    // The guest leaves: its row and flag go, and the start waits for a new second player.
    transport.RemovePlayer(1);
    NetDatagram leave(kNetLeave, NetDatagram::kSystemSender, 0, 1);
    net.Broadcast(kNetEventPlayerLeft, &leave);
    EXPECT_EQ(wait->GetRoom().GetRows().size(), 1u);
    auto* told = dynamic_cast<TextItem*>(Control<Darklist>(WaitWin::kMessages)->GetFirst());
    ASSERT_NE(told, nullptr);
    EXPECT_STREQ(told->GetText().GetCString(), "msg. Player 2 left the room");
    EXPECT_EQ(wait->GetRoom().FlagHolder(7), 0);
    EXPECT_FALSE(Enabled(WaitWin::kStart));

    // The host closing the session sends everyone back to the lobby.
    net.Broadcast(kNetEventHostClosed, nullptr);
    EXPECT_NE(Screen<LobbyWin>(), nullptr);
    EXPECT_FALSE(net.IsNetworkGame());
}

// A joiner whose datagrams stop reaching the host loses its seat after 5 s: its waiting room says
// why, in the words orvsim prints, and OK leads to the lobby.
// The host's player reads why a join was refused whole on the waiting room's list: which part of
// the joiner's game differs, in the words the joiner's lobby gives it, or both network versions.
TEST_F(NetScreensTest, TheHostsLinesOfRefusedJoinsFitTheWaitingRoomsList) {
    ASSERT_NE(Open(ScreenId::Host), nullptr);
    Click(250, 453);  // Host
    auto* wait = Screen<WaitWin>();
    ASSERT_NE(wait, nullptr);
    GameIdentity own;
    own.rules.fill(0x11);
    own.data.fill(0x22);
    own.maths.fill(0x33);
    std::vector<std::string> lines;
    for (GameIdentity::Digest GameIdentity::*part : {&GameIdentity::rules, &GameIdentity::maths, &GameIdentity::data}) {
        GameIdentity theirs = own;
        (theirs.*part).fill(0x5a);
        ASSERT_FALSE(own.NameOther(theirs).empty());
        lines.push_back("Refused a join: " + own.NameOther(theirs) + "\n");
    }
    lines.push_back("Refused a join of network version 1234 (ours: " + std::to_string(NetDatagram::kVersion) + ")\n");
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        GetNetMan().Broadcast(kNetEventJoinRefused, const_cast<char*>(line.c_str()));
        auto* row = dynamic_cast<TextItem*>(Control<Darklist>(WaitWin::kMessages)->GetFirst());
        ASSERT_NE(row, nullptr);
        const std::string shown = row->GetText().GetCString();
        EXPECT_EQ(shown, "msg. " + line);
        // Whole in the row's font: a cut would end in dots.
        Gxfont* font = controls::Font(row->GetFontSlot(), __FILE__, __LINE__);
        ASSERT_NE(font, nullptr);
        const std::string drawn = shown.substr(0, shown.find('\n'));
        EXPECT_LE(font->GetTextWidth(drawn.c_str(), static_cast<int32_t>(drawn.size()), 0),
                  ColumnText::RoomAt(row->GetRect().left, 0, row->GetRect().left, row->GetTextRight()));
    }
    Click(86, 453);  // Leave
}

TEST_F(NetScreensTest, AWaitingRoomWhoseSeatWasRemovedForSilenceSaysWhyBeforeTheLobby) {
    platform::MemoryNetwork& network = UseMemoryNetwork();
    NetSecret::UseLightStretching(true);
    NetMan host(network.Maker());
    ASSERT_TRUE(OpenHostOfThree(host));
    ASSERT_TRUE(OpenLobbyTyped());
    NetMan& net = GetNetMan();
    Click(250, 373);  // Join
    // A pass of each machine's main loop: the program's polls its network first.
    const auto pass = [&] {
        host.Poll();
        net.Poll();
        Wait(100);
    };
    for (int i = 0; i < 100 && Screen<WaitWin>() == nullptr; ++i) pass();
    ASSERT_NE(Screen<WaitWin>(), nullptr);
    ASSERT_EQ(host.GetTransport().GetPlayerCount(), 2);

    // Nothing of the joiner reaches the host any more.
    for (int i = 0; i < 80 && host.GetTransport().GetPlayerCount() == 2; ++i) {
        network.Waiting(host.GetTransport().GetSeatPort()).clear();
        network.Waiting(NetOrv_WinUDPIPX::kGamePort).clear();
        pass();
    }
    ASSERT_EQ(host.GetTransport().GetPlayerCount(), 1);
    net.Poll();
    Wait(100);
    ASSERT_NE(Screen<WaitWin>(), nullptr) << "the room stays until the player has read why";
    EXPECT_FALSE(net.IsNetworkGame());
    ViewCmnder* notice = app_->GetDialog();
    ASSERT_NE(notice, nullptr);
    auto* text = dynamic_cast<Stxtpane*>(notice->GetWindow()->FindById(ConfirmDlg::kQuestion));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText().GetCString(), "The host heard nothing from this machine for 5 s.");
    ExpectLooksLike("wait-room-seat-removed.png");
    Answer(false);
    EXPECT_NE(Screen<LobbyWin>(), nullptr);
    host.Reset();
}

TEST_F(NetScreensTest, AStoppedNetworkGameNamesTheMachineAndReturnsToTheStartScreen) {
    platform::MemoryNetwork& network = UseMemoryNetwork();
    NetMan& net = GetNetMan();
    ASSERT_TRUE(net.OpenHost(0));
    const platform::NetAddress host{platform::MemoryNetwork::kAddress, net.GetTransport().GetPort()};
    GameSetup& record = net.GetTransport().GetNewGameRecord();
    showcase::FillSetup(record, 3, 12, 20251);
    record.humanCount = 2;
    // A second machine joins through the host's challenge.
    auto peer = network.MakeSocket();
    ASSERT_TRUE(peer->Bind(0));
    std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
    auto exchange = [&](const NetDatagram& datagram) {
        const std::vector<uint8_t> bytes = datagram.Encode();
        peer->SendTo(host, bytes.data(), static_cast<int32_t>(bytes.size()));
        net.Poll();
        std::vector<NetDatagram> answers;
        platform::NetAddress from;
        for (int32_t size; (size = peer->Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            NetDatagram answer;
            std::string why;
            if (NetDatagram::Decode(buffer.data(), size, answer, why)) answers.push_back(answer);
        }
        return answers;
    };
    NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
    join.payload.assign(NetDatagram::kJoinBytes, 0);
    net.GetGameIdentity().Write(join.payload.data() + NetDatagram::kIdentityOffset);
    const std::vector<NetDatagram> challenge = exchange(join);
    ASSERT_EQ(challenge.size(), 1u);
    const NetSecret::Challenge asked = NetSecret::Challenge::Read(challenge[0].payload.data() + NetDatagram::kTicketBytes);
    NetSecret::Answer answer;
    NetSecret::Keys keys;
    ASSERT_TRUE(NetSecret::AnswerChallenge(NetSecret::Stretch("", asked.salt), asked, answer, keys));
    const std::vector<uint8_t> written = answer.Write();
    std::copy(written.begin(), written.end(), join.payload.begin() + NetDatagram::kTicketBytes);
    exchange(join);
    ASSERT_EQ(net.GetTransport().GetPlayerCount(), 2);

    SendPacket(P_newgm(record), true);
    ASSERT_TRUE(net.IsGameStarted());
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_FALSE(FollowNetworkStop(net, *app_)) << "a running game goes on";

    // The other machine leaves the running game.
    NetDatagram leave(kNetLeave, 1, 0, 1);
    leave.counter = 1;
    std::vector<uint8_t> sealed = leave.Encode();
    NetSecret::Seal(sealed.data(), static_cast<int32_t>(sealed.size()), NetDatagram::kHeaderBytes,
                    NetDatagram::kTagOffset, keys.send, leave.counter);
    // A seated machine speaks to the host's port of the seats.
    const platform::NetAddress seats{platform::MemoryNetwork::kAddress, net.GetTransport().GetSeatPort()};
    peer->SendTo(seats, sealed.data(), static_cast<int32_t>(sealed.size()));
    net.Poll();
    ASSERT_TRUE(net.HasStopped());
    std::string told = net.GetStopMessage();
    EXPECT_NE(told.find("machine 2"), std::string::npos);
    // A bare X server shows no desktop box: the reason must be in the game's own window.
    struct BareDesktop {
        platform::NullServices* desktop;
        ~BareDesktop() { desktop->SetMessageBoxesFail(false); }
    } bare{clock_};
    clock_->SetMessageBoxesFail(true);
    EXPECT_TRUE(FollowNetworkStop(net, *app_));
    EXPECT_NE(Screen<Gmstart>(), nullptr);
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_FALSE(net.IsNetworkGame());
    ViewCmnder* notice = app_->GetDialog();
    ASSERT_NE(notice, nullptr) << "the start screen says nothing";
    auto* text = dynamic_cast<Stxtpane*>(notice->GetWindow()->FindById(ConfirmDlg::kQuestion));
    ASSERT_NE(text, nullptr);
    while (!told.empty() && told.back() == '\n') told.pop_back();
    EXPECT_EQ(std::string(text->GetText().GetCString()), told);
    Photograph("start-network-stopped.png");
    Answer(false);  // OK
    EXPECT_EQ(app_->GetDialog(), nullptr);
    EXPECT_NE(Screen<Gmstart>(), nullptr);
}

// A join the host makes wait (too many wrong passwords of late) shows the count-down and the time
// the join has left, not a wrong password; the wait lengthens the join's patience; it asks again
// with the same answer once the wait is over, and Back gives it up in the lobby.
TEST_F(NetScreensTest, AJoinTheHostMakesWaitCountsDownAsksAgainAndCanBeCancelled) {
    ScriptedHost host = HostForTheLobby();
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    Click(250, 373);  // Join
    ASSERT_EQ(lobby->GetStatus(), "Connecting... 20 s left");
    ASSERT_FALSE(host.Joins().empty());
    host.Challenge("right");
    const std::vector<NetDatagram> answered = host.Joins();
    ASSERT_FALSE(answered.empty());

    host.Refuse(30);
    EXPECT_EQ(lobby->GetStatus(), "Too many wrong passwords: retry in 30 s, 40 s left");
    Wait(11000);
    EXPECT_TRUE(lobby->IsJoining()) << "the wait lengthened the patience";
    EXPECT_EQ(lobby->GetStatus(), "Too many wrong passwords: retry in 19 s, 29 s left");
    EXPECT_TRUE(host.Joins().empty()) << "nothing is asked while the host waits";
    ExpectLooksLike("lobby-join-waits.png");
    Wait(19000);
    EXPECT_EQ(lobby->GetStatus(), "Connecting... 10 s left");
    const std::vector<NetDatagram> again = host.Joins();
    ASSERT_FALSE(again.empty()) << "asked again once the wait is over";
    EXPECT_EQ(again.back().payload, answered.back().payload) << "with the same answer";

    host.Refuse(5);
    EXPECT_EQ(lobby->GetStatus(), "Too many wrong passwords: retry in 5 s, 15 s left");
    Click(86, 453);  // Back gives the join up
    EXPECT_EQ(lobby->GetStatus(), "Join cancelled");
    EXPECT_FALSE(lobby->IsJoining());
    EXPECT_FALSE(GetNetMan().IsNetworkGame());
    EXPECT_EQ(Screen<LobbyWin>(), lobby) << "the lobby stays";
}

// A host that keeps a join waiting, a wait after every answer, holds it no longer than the join's
// patience: the lobby counts the time left down through the waits and then gives up, saying why.
TEST_F(NetScreensTest, ALobbyJoinGivesUpAtItsPatienceWhileWaitsKeepComing) {
    ScriptedHost host = HostForTheLobby();
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    const uint32_t start = clock_->Milliseconds();
    Click(250, 373);  // Join
    ASSERT_FALSE(host.Joins().empty());
    host.Challenge("right");
    int32_t waits = 0;
    while (lobby->IsJoining() && clock_->Milliseconds() - start < 2 * NetJoin::kMaxPatienceMs) {
        if (!host.Joins().empty()) {
            host.Refuse(8);
            ++waits;
        }
        Wait(500);
    }
    EXPECT_GE(waits, 8) << "the waits kept coming";
    EXPECT_FALSE(lobby->IsJoining());
    const uint32_t gaveUp = clock_->Milliseconds() - start;
    EXPECT_GE(gaveUp, NetJoin::kMaxPatienceMs);
    EXPECT_LE(gaveUp, NetJoin::kMaxPatienceMs + 1000);
    EXPECT_EQ(lobby->GetStatus(), "Unable to Join...Host Kept It Waiting 90 s");
    EXPECT_FALSE(GetNetMan().IsNetworkGame());
    Wait(100);
    ExpectLooksLike("lobby-join-gives-up.png");
}

// A host that answers from another of its addresses than the one typed is never heard; when the
// join gives up, the lobby says where the host answered from.
TEST_F(NetScreensTest, ALobbyJoinAnsweredFromAnotherAddressSaysWhichWhenItGivesUp) {
    ScriptedHost host = HostForTheLobby();
    Network().AddAddress(0x7F000002);
    Control<Textpane>(LobbyWin::kAddress)->SetText(StringC("127.0.0.2:18984"));
    Control<Textpane>(LobbyWin::kAddress)->Refresh();
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    Click(250, 373);  // Join
    ASSERT_FALSE(host.Joins().empty());
    host.Challenge("right");
    Wait(NetJoin::kPatienceMs + 500);
    EXPECT_FALSE(lobby->IsJoining());
    EXPECT_EQ(lobby->GetStatus(), "Unable to Join...Host Answered From 127.0.0.1:18984");
    EXPECT_FALSE(GetNetMan().IsNetworkGame());
}

// A host of another network version refuses the join: the lobby names both versions at once
// instead of waiting out the join's patience.
TEST_F(NetScreensTest, AHostOfAnotherVersionEndsALobbyJoinAtOnceNamingBothVersions) {
    ScriptedHost host = HostForTheLobby();
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    Click(250, 373);  // Join
    ASSERT_FALSE(host.Joins().empty());
    host.RefuseVersion(NetDatagram::kVersion + 1);
    EXPECT_FALSE(lobby->IsJoining());
    EXPECT_EQ(lobby->GetStatus(), "Unable to Join...Host Is Version " + std::to_string(NetDatagram::kVersion + 1) +
                                      ", This Is " + std::to_string(NetDatagram::kVersion));
    EXPECT_FALSE(GetNetMan().IsNetworkGame());
    Wait(100);
    ExpectLooksLike("lobby-join-other-version.png");
}

// A host whose build, maths or data would play another game refuses the join: the lobby says at
// once what it means for the player, in words that fit its status line (the digests go to the log).
TEST_F(NetScreensTest, AHostOfAnotherGameEndsALobbyJoinAtOnceSayingWhatDiffersInWords) {
    struct Case {
        const char* what;
        uint8_t rules;
        uint8_t data;
        uint8_t maths;
        const char* status;
        const char* logged;   // the digests, for whoever compares the machines
        const char* picture;  // the lobby as the player reads it, or none
    };
    const Case cases[] = {
        {"other maths", 0x11, 0x22, 0x3c, "Other maths (processor or library): no game together",
         "maths 3c3c3c3c (this machine's: 33333333)", "lobby-join-other-maths.png"},
        {"other data", 0x11, 0x2b, 0x33, "The host plays other data files",
         "data 2b2b2b2b (this machine's: 22222222)", "lobby-join-other-data.png"},
        {"maths and data, the maths said", 0x11, 0x2b, 0x3c, "Other maths (processor or library): no game together",
         "maths 3c3c3c3c (this machine's: 33333333) and data 2b2b2b2b (this machine's: 22222222)", nullptr},
        {"both, the build said", 0x1a, 0x2b, 0x33, "The host runs another build of the game",
         "build 1a1a1a1a (this machine's: 11111111) and data 2b2b2b2b (this machine's: 22222222)", nullptr},
        {"another build", 0x1a, 0x22, 0x33, "The host runs another build of the game",
         "build 1a1a1a1a (this machine's: 11111111)", "lobby-join-other-game.png"},
    };
    GameIdentity own;
    own.rules.fill(0x11);
    own.data.fill(0x22);
    own.maths.fill(0x33);
    GetNetMan().SetGameIdentity(own);
    ScriptedHost host = HostForTheLobby();
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    const TextLabel* status = Control<TextLabel>(LobbyWin::kStatus);
    ASSERT_NE(status, nullptr);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Click(250, 373);  // Join
        ASSERT_FALSE(host.Joins().empty());
        GameIdentity hosts;
        hosts.rules.fill(each.rules);
        hosts.data.fill(each.data);
        hosts.maths.fill(each.maths);
        host.RefuseGame(hosts);
        EXPECT_FALSE(lobby->IsJoining());
        EXPECT_EQ(lobby->GetStatus(), each.status);
        // Whole on the line, in the status label's font: a cut would end in dots.
        const std::string shown = lobby->GetStatus();
        EXPECT_LE(OrvLook::GetFont(2)->GetTextWidth(shown.c_str(), static_cast<int32_t>(shown.size()), 0),
                  status->GetFrameRect().GetWidth());
        EXPECT_FALSE(GetNetMan().IsNetworkGame());
        ASSERT_FALSE(RecentReports().empty());
        EXPECT_NE(RecentReports().back().text.find(each.logged), std::string::npos) << RecentReports().back().text;
        if (each.picture != nullptr) {
            Wait(100);
            ExpectLooksLike(each.picture);
        }
    }
}

TEST_F(NetScreensTest, AJoinWithoutAHostFailsAndOneNeverAnsweredTimesOut) {
    GetNetMan().GetTransport().ChooseUdp();
    ASSERT_NE(Open(ScreenId::Lobby), nullptr);
    auto* lobby = Screen<LobbyWin>();
    ASSERT_NE(lobby, nullptr);
    Click(250, 373);  // Join, with no address and no session
    EXPECT_EQ(lobby->GetStatus(), "No sessions available");
    EXPECT_EQ(Played(LobbyWin::kFailedSound), 1);
    EXPECT_FALSE(lobby->IsJoining());
    // The picture shows a fixed galaxy, whatever the earlier tests drew.
    lobby->GetPreview()->SetSeed(4711);
    Wait(100);
    ExpectLooksLike("lobby-screen.png");

    // Nobody hosts at this port: the join goes out, nothing comes back, and the lobby gives up
    // after its patience although the clock is all that moves.
    GetNetMan().SetClock([this] { return static_cast<int64_t>(clock_->Milliseconds()); });
    Control<Textpane>(LobbyWin::kAddress)->SetText(StringC("127.0.0.1:23473"));
    Click(250, 373);
    EXPECT_EQ(lobby->GetStatus(), "Connecting... 20 s left");
    EXPECT_TRUE(lobby->IsJoining());
    EXPECT_TRUE(GetNetMan().IsNetworkGame());
    Wait(NetJoin::kPatienceMs / 2);
    EXPECT_TRUE(lobby->IsJoining());
    EXPECT_EQ(lobby->GetStatus(), "Connecting... 10 s left");
    Wait(NetJoin::kPatienceMs / 2 + 200);
    EXPECT_FALSE(lobby->IsJoining());
    EXPECT_EQ(lobby->GetStatus(), "Unable to Join...No Seat in 20 s");
    EXPECT_FALSE(GetNetMan().IsNetworkGame());

    // A refreshed list holds the typed host; a query nobody answers shows no figures.
    Click(86, 373);  // Refresh
    EXPECT_EQ(Label(LobbyWin::kSectors), "0");
    EXPECT_EQ(lobby->GetStatus(), "Failed...") << "the query's own failure";
}

// A movie that takes its time: while it plays, the clock moves and the other machine plays on, so
// whatever this machine sends only after the movie reaches the others that much later.
class TimedMovies : public ShellFeedback {
public:
    explicit TimedMovies(std::function<void(uint32_t)> elsewhere) : elsewhere_(std::move(elsewhere)) {}
    void PlayMovie(const char* path) override {
        played.push_back({path, IsNetworkGame()});
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            // As the movie does: the others learn that this machine is held.
            if (NetworkLink* link = GetNetworkLink(); link != nullptr && link->IsNetworkGame()) link->TurnWhileHeld();
            elsewhere_(kFrameMs);
        }
    }
    struct Played {
        std::string path;
        bool inNetworkGame;
    };
    std::vector<Played> played;

private:
    // The end movie's length.
    static constexpr int32_t kFrames = 75;
    static constexpr uint32_t kFrameMs = 100;
    std::function<void(uint32_t)> elsewhere_;
};

// When the host's player is told that the game stopped.
struct StopHeard : CommandListener {
    explicit StopHeard(platform::NullServices& clock) : clock_(clock) {}
    void OnCommand(int32_t message, void* /*data*/) override {
        if ((message == kNetEventPeerGone || message == kNetEventLostSync) && !at) at = clock_.Milliseconds();
    }
    std::optional<uint32_t> at;

private:
    platform::NullServices& clock_;
};

// However a joiner's player ends the program in a running network game, the host hears at once
// that the machine left (not, ten seconds on, that it fell silent), and the end movie plays only
// once the others have been told.
// A seated joiner that goes from the waiting room, by its Leave button or by any way out of the
// program, is heard by the host at once: the host frees the seat for the next joiner, well within
// the 5 s it keeps a silent one, and the game cannot start with a machine that has gone.
TEST_F(NetScreensTest, AJoinerLeavingTheWaitingRoomByAnyWayOutFreesItsSeatAtOnce) {
    platform::MemoryNetwork& network = UseMemoryNetwork();
    NetSecret::UseLightStretching(true);
    const struct Way {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"the Leave button", [&] { ClickControl(WaitWin::kLeave); }},
        {"the window closed", [&] {
             platform::WindowEvent event;
             event.kind = platform::WindowEvent::Kind::Quit;
             events_->Push(event);
         }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
    };
    platform::InstallTerminationSignals();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Appl::SetNetworkPoll([] { GetNetMan().Poll(); });
        app_.reset();
        app_ = std::make_unique<OrvApp>();
        app_->SetRunState(Appl::kRunning);
        NetMan host(network.Maker());
        ASSERT_TRUE(OpenHostOfThree(host));
        NetMan& net = GetNetMan();
        net.Reset();
        ASSERT_TRUE(OpenLobbyTyped());
        Click(250, 373);  // Join
        for (int i = 0; i < 100 && Screen<WaitWin>() == nullptr; ++i) {
            host.Poll();
            Wait(100);
        }
        ASSERT_NE(Screen<WaitWin>(), nullptr);
        ASSERT_EQ(host.GetTransport().GetPlayerCount(), 2);

        const uint32_t leftAt = clock_->Milliseconds();
        way.leave();
        for (int i = 0; i < 100 && host.GetTransport().GetPlayerCount() == 2; ++i) {
            clock_->Advance(10);
            host.Poll();
            // The program's loop ends with the way out.
            if (app_->GetRunState() == Appl::kRunning) Pass();
        }
        EXPECT_EQ(host.GetTransport().GetPlayerCount(), 1) << "the seat is freed";
        EXPECT_LE(clock_->Milliseconds() - leftAt, 1000u);
        EXPECT_FALSE(net.IsNetworkGame());

        app_.reset();
        Appl::SetNetworkPoll(nullptr);
        host.Reset();
        net.Reset();
        platform::ClearTerminationRequest();
    }
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, SIG_DFL);
}

TEST_F(NetScreensTest, AJoinerThatQuitsARunningGameIsHeardAsLeavingAtOnceWhicheverWayItQuits) {
    platform::MemoryNetwork& network = UseMemoryNetwork();
    NetSecret::UseLightStretching(true);
    const auto keyEvent = [this](uint8_t character) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::SysChar;
        event.character = character;
        event.hasModifiers = true;
        event.modifiers = Accelerator::kAlt;
        events_->Push(event);
    };
    const struct Way {
        const char* name;
        std::function<void()> quit;
        bool endMovie;
    } ways[] = {
        {"Alt+X", [&] { keyEvent('x'); }, true},
        {"the game menu's Quit", [&] {
             ASSERT_NE(Open(ScreenId::Options), nullptr);
             ClickControl(OptionWin::kQuit);
         }, true},
        {"the window closed", [&] {
             platform::WindowEvent event;
             event.kind = platform::WindowEvent::Kind::Quit;
             events_->Push(event);
         }, false},
        {"SIGTERM", [] { std::raise(SIGTERM); }, false},
        {"SIGHUP", [] { std::raise(SIGHUP); }, false},
        {"SIGINT", [] { std::raise(SIGINT); }, false},
    };
    platform::InstallTerminationSignals();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        NetMan& joiner = GetNetMan();
        joiner.Reset();
        joiner.SetClock([this] { return static_cast<int64_t>(clock_->Milliseconds()); });
        joiner.GetTransport().ChooseUdp();
        NetMan host(network.Maker());
        host.SetClock([this] { return static_cast<int64_t>(clock_->Milliseconds()); });
        StopHeard heard(*clock_);
        host.AddListener(&heard);
        ASSERT_TRUE(host.OpenHost(0));
        GameSetup& record = host.GetTransport().GetNewGameRecord();
        showcase::FillSetup(record, 3, 12, 20251);
        record.humanCount = 2;
        ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:" + std::to_string(host.GetTransport().GetPort()), 0));
        for (int32_t pass = 0; pass < 20 && !joiner.IsJoined(); ++pass) {
            host.Poll();
            joiner.Poll();
            joiner.RepeatJoin();
        }
        ASSERT_TRUE(joiner.IsJoined()) << joiner.GetStopMessage();
        host.Poll();
        joiner.Poll();

        // The host starts the game; one process holds one game, and the host needs none to hear.
        {
            testworld::RecordingFeedback hostsScreens;
            SetPlayerFeedback(&hostsScreens);
            SetNetworkLink(&host);
            SendPacket(P_newgm(record), true);
            SetNetworkLink(&joiner);
            SetPlayerFeedback(&feedback_);
            ASSERT_TRUE(host.IsGameStarted());
            EndGame();
        }
        // Each pass of the test: the host plays on as the clock moves, then the joiner's main loop.
        const auto elsewhere = [&](uint32_t ms) {
            clock_->Advance(ms);
            host.Poll();
        };
        TimedMovies movies(elsewhere);
        SetPlayerFeedback(&movies);
        Appl::SetNetworkPoll([] { GetNetMan().Poll(); });
        app_.reset();
        app_ = std::make_unique<OrvApp>();
        app_->SetRunState(Appl::kRunning);
        for (int32_t pass = 0; pass < 2000 && joiner.GetStatistics().stepsRun < 1; ++pass) {
            elsewhere(10);
            Pass();
        }
        ASSERT_TRUE(joiner.IsGameStarted());
        ASSERT_GE(joiner.GetStatistics().stepsRun, 1) << "the game runs on the joiner";
        ASSERT_FALSE(host.HasStopped()) << host.GetStopMessage();

        const uint32_t quitAt = clock_->Milliseconds();
        way.quit();
        for (int32_t pass = 0; pass < 10000 && !host.HasStopped(); ++pass) {
            elsewhere(10);
            // The program's loop ends with the way out.
            if (app_->GetRunState() == Appl::kRunning) Pass();
        }
        EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
        ASSERT_TRUE(host.HasStopped());
        ASSERT_TRUE(heard.at.has_value());
        EXPECT_NE(host.GetStopMessage().find("machine 2"), std::string::npos) << host.GetStopMessage();
        EXPECT_NE(host.GetStopMessage().find("left it"), std::string::npos) << host.GetStopMessage();
        EXPECT_LE(*heard.at - quitAt, 1000u) << host.GetStopMessage();
        EXPECT_FALSE(joiner.IsNetworkGame());
        ASSERT_EQ(movies.played.size(), way.endMovie ? 1u : 0u);
        if (way.endMovie) {
            EXPECT_EQ(movies.played[0].path, OrvApp::kEndMovie);
            EXPECT_FALSE(movies.played[0].inNetworkGame) << "the others were told before the movie";
        }

        app_.reset();
        Appl::SetNetworkPoll(nullptr);
        SetPlayerFeedback(&feedback_);
        EndGame();
        joiner.Reset();
        platform::ClearTerminationRequest();
    }
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, SIG_DFL);
}

}  // namespace
