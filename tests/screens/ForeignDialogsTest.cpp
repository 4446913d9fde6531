// The message and compare dialogs over the foreign screen, their player buttons and the
// statistics graph: which buttons hold which players, what sending makes, the lines the graph
// draws, and how the dialogs look.
#include <string>
#include <vector>

#include "DialogHarness.h"
#include "empire/StatsHistory.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/P_Espionage.h"
#include "game/PacketStream.h"
#include "screens/CompGraphPane.h"
#include "screens/CompareDlg.h"
#include "screens/ForeignWin.h"
#include "screens/PlayerCB.h"
#include "screens/SendMessDlg.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"

namespace {

using T = TreatyRecord;

// Fixture for tests that work through the real screen and dialog: it starts a game, puts a dialog
// over the foreign screen and reads back what the controls show. Tests drive the dialog by clicks
// on control ids, then compare a Buttons snapshot, the graph's state or the decoded packets with
// what they expect.
class ForeignDialogsTest : public DialogHarness {
protected:
    // The foreign screen with the dialog of the kind over it.
    ViewCmnder* OpenOverForeign(DialogKind kind, int32_t players = 3) {
        // The order matters: the game supplies the players the screen and dialog show, and the
        // foreign screen is opened from the hub before the dialog goes on top. The checks are
        // EXPECT and not ASSERT because a fatal assertion can't be used in a function that returns
        // a value, so callers test the returned pointer themselves.
        StartGame(players);
        app_->SetScreen(ScreenId::Hub, true);
        EXPECT_NE(dynamic_cast<ForeignWin*>(Open(ScreenId::Foreign)), nullptr);
        ViewCmnder* dialog = app_->OpenDialog(kind);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    template <class C>
    C& Control(int32_t id) {
        // The id must name a control of exactly the kind asked for, because the result is
        // dereferenced whatever the expectation finds. The id is streamed so that a failure says
        // which control was wanted.
        auto* control = Find<C>(id);
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    // The players of the buttons from first to last, -1 for an empty one, and which are enabled
    // and checked.
    struct Buttons {
        // The three vectors run in parallel: entry k of each describes the button with id first +
        // k.
        std::vector<int32_t> players;
        std::vector<bool> enabled;
        std::vector<bool> checked;
    };
    // Relies on the buttons having consecutive ids, so first and count are enough to reach them.
    Buttons ReadButtons(int32_t first, int32_t count) {
        Buttons buttons;
        for (int32_t id = first; id < first + count; ++id) {
            PlayerCB& button = Control<PlayerCB>(id);
            buttons.players.push_back(button.GetPlayerIndex());
            // The qualified call asks for Pane's own version and bypasses an override further
            // down.
            buttons.enabled.push_back(button.Pane::IsEnabled());
            buttons.checked.push_back(button.IsChecked());
        }
        return buttons;
    }
    // The texts handed to the network, with their addressees.
    std::vector<std::pair<int32_t, std::string>> SentTexts() const {
        // Decodes each queued packet back into an espionage packet, so the tests compare what a
        // receiver would read and not what the dialog held. Queue order is kept, which lets a
        // caller check the order of sending as well. On the way it checks that each packet is a
        // text delivery owned by player 0, the local player.
        std::vector<std::pair<int32_t, std::string>> texts;
        for (const FakeNetworkLink::Sent& sent : link_->queued) {
            EXPECT_EQ(sent.type, kEspionagePacket);
            MemoryStream stream(sent.bytes.data(), static_cast<int32_t>(sent.bytes.size()));
            P_Espionage packet;
            packet.Read(stream);
            EXPECT_EQ(packet.GetOwner(), 0);
            EXPECT_EQ(packet.GetAction(), P_Espionage::kDeliverText);
            texts.emplace_back(packet.GetTarget(), packet.GetText().Chars());
        }
        return texts;
    }
};

TEST_F(ForeignDialogsTest, MessageButtonsHoldTheOtherPlayersWithTheRecipientChecked) {
    struct Case {
        int32_t players;
        int32_t recipient;
    };
    // The cases run from few players to a full game of 16. With 3 players and recipient 2, the
    // first two buttons hold players 1 and 2, the second is checked, and the rest are empty and
    // disabled.
    for (const Case c : {Case{3, 2}, Case{6, 1}, Case{16, 9}}) {
        SCOPED_TRACE(c.players);
        auto* dialog = dynamic_cast<SendMessDlg*>(OpenOverForeign(DialogKind::Message, c.players));
        ASSERT_NE(dialog, nullptr);
        dialog->SetRecipient(c.recipient);
        const Buttons buttons = ReadButtons(SendMessDlg::kFirstPlayerButton, SendMessDlg::kPlayerButtons);
        for (int32_t k = 0; k < SendMessDlg::kPlayerButtons; ++k) {
            // The local player 0 has no button here, so button k stands for player k + 1 and one
            // button fewer than the number of players is filled.
            const bool filled = k < c.players - 1;
            EXPECT_EQ(buttons.players[k], filled ? k + 1 : PlayerCB::kNoPlayer) << k;
            EXPECT_EQ(buttons.enabled[k], filled) << k;
            EXPECT_EQ(buttons.checked[k], filled && k + 1 == c.recipient) << k;
            EXPECT_TRUE(Control<PlayerCB>(SendMessDlg::kFirstPlayerButton + k).IsShowingTreaty());
        }
        EXPECT_TRUE(Control<Button>(SendMessDlg::kSendButton).Pane::IsEnabled());
        // Select all checks every filled button; again, none.
        for (bool all : {true, false}) {
            // Only the recipient is checked before the first click, so that click has to complete
            // a partial choice. The second click then clears the recipient too.
            ClickControl(SendMessDlg::kAllButton);
            const Buttons toggled = ReadButtons(SendMessDlg::kFirstPlayerButton, SendMessDlg::kPlayerButtons);
            for (int32_t k = 0; k < SendMessDlg::kPlayerButtons; ++k) {
                EXPECT_EQ(toggled.checked[k], all && k < c.players - 1) << k;
            }
        }
    }
}

TEST_F(ForeignDialogsTest, TheForeignScreenOpensTheMessageDialogForItsSelectedPlayer) {
    StartGame();
    // The treaty is entered on both sides, since each player keeps a record of the relation with
    // the other.
    GetLocalPlayer()->SetTreaty(1, T::kPeace, T::kInForce);
    GetGame()->GetPlayer(1)->SetTreaty(0, T::kPeace, T::kInForce);
    app_->SetScreen(ScreenId::Hub, true);
    ASSERT_NE(Open(ScreenId::Foreign), nullptr);
    // The button belongs to the screen's window and not to a dialog, so it is looked up there and
    // clicked at its centre.
    const Rect r = ScreenWindow()->FindById(ForeignWin::kMessageButton)->GetFrameRect();
    Click(r.GetCenterX(), r.GetCenterY());
    auto* dialog = dynamic_cast<SendMessDlg*>(app_->GetDialog());
    ASSERT_NE(dialog, nullptr);
    // The test has selected nobody, so player 1 comes from the selection the screen opens with.
    EXPECT_EQ(dialog->GetRecipient(), 1);
    EXPECT_TRUE(Control<PlayerCB>(SendMessDlg::kFirstPlayerButton).IsChecked());
    // Another player chosen on the screen beneath becomes the recipient.
    auto* screen = dynamic_cast<ForeignWin*>(app_->GetScreen());
    ASSERT_NE(screen, nullptr);
    auto* flags = dynamic_cast<Darklist*>(ScreenWindow()->FindById(ForeignWin::kPlayerList));
    ASSERT_NE(flags, nullptr);
    // The list's command is handed to the screen directly, with the list item as its data. The
    // first item stands for player 1, so the next one is player 2.
    screen->OnCommand(ForeignWin::kPlayerList, flags->GetFirst()->GetNext());
    EXPECT_EQ(dialog->GetRecipient(), 2);
    EXPECT_FALSE(Control<PlayerCB>(SendMessDlg::kFirstPlayerButton).IsChecked());
    EXPECT_TRUE(Control<PlayerCB>(SendMessDlg::kFirstPlayerButton + 1).IsChecked());
    // The compare button replaces the message dialog with the compare dialog.
    ClickControl(SendMessDlg::kCloseButton);
    const Rect compare = ScreenWindow()->FindById(ForeignWin::kCompareButton)->GetFrameRect();
    // Puts the selection back on the first listed player before the compare button is pressed; the
    // message dialog has been closed by then.
    screen->OnCommand(ForeignWin::kPlayerList, flags->GetFirst());
    Click(compare.GetCenterX(), compare.GetCenterY());
    EXPECT_NE(dynamic_cast<CompareDlg*>(app_->GetDialog()), nullptr);
}

TEST_F(ForeignDialogsTest, SendingMakesOnePacketPerCheckedPlayerInButtonOrder) {
    auto* dialog = dynamic_cast<SendMessDlg*>(OpenOverForeign(DialogKind::Message, 5));
    ASSERT_NE(dialog, nullptr);
    dialog->SetRecipient(3);
    // Capturing starts before the first send, so that the counts and texts below cover what this
    // dialog sends.
    Capture();
    // Players 4 and 1 join by their buttons (1, 2, 3, 4 in order).
    for (int32_t id : {SendMessDlg::kFirstPlayerButton + 3, SendMessDlg::kFirstPlayerButton}) ClickControl(id);
    Textpane& text = Control<Textpane>(SendMessDlg::kText);
    text.SetText(StringC("Leave our systems."));
    ClickControl(SendMessDlg::kSendButton);
    // Player 4 was clicked before player 1, and 3 was checked from the start, yet the packets go
    // out as 1, 3, 4: the order follows the buttons, not the clicks.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {1, "Leave our systems."}, {3, "Leave our systems."}, {4, "Leave our systems."}};
    EXPECT_EQ(SentTexts(), expected);
    EXPECT_EQ(text.GetText().GetLength(), 0);
    // An empty text sends nothing; the dialog stays open for the next line.
    ClickControl(SendMessDlg::kSendButton);
    // The count is cumulative, so 3 means the second click added nothing.
    EXPECT_EQ(CountSent(), 3u);
    EXPECT_EQ(app_->GetDialog(), dialog);
    ClickControl(SendMessDlg::kCloseButton);
    EXPECT_EQ(app_->GetDialog(), nullptr);
}

TEST_F(ForeignDialogsTest, AMessageIsCutToWhatItsPacketHolds) {
    auto* dialog = dynamic_cast<SendMessDlg*>(OpenOverForeign(DialogKind::Message));
    ASSERT_NE(dialog, nullptr);
    Capture();
    Textpane& text = Control<Textpane>(SendMessDlg::kText);
    text.SetText(StringC(std::string(5000, 'x').c_str()));
    // The cut happens in the text pane as the text is set, before anything is sent: 5000
    // characters go in and kMaxTextLength remain.
    EXPECT_EQ(text.GetText().GetLength(), P_Espionage::kMaxTextLength);
    ClickControl(SendMessDlg::kSendButton);
    // No recipient is set in this test, so the single packet also shows that the dialog opens with
    // one player checked.
    ASSERT_EQ(CountSent(), 1u);
    // A text of the greatest length fills the packet to its last byte, which ties kMaxTextLength
    // to kMaxPacketBytes: a change to either, or to the packet's other fields, shows up here.
    EXPECT_EQ(static_cast<int32_t>(link_->queued[0].bytes.size()), PacketStream::kMaxPacketBytes);
    // One byte more would not have fitted.
    PacketStream stream;
    EXPECT_FALSE(stream.WritePacket(P_Espionage(0, 1, 0, 0, 0, 0, 0, P_Espionage::kDeliverText,
                                                StringC(std::string(P_Espionage::kMaxTextLength + 1, 'x').c_str()))));
    // Drops what the refused write may have reported, so that it doesn't outlast this deliberate
    // failure.
    ClearRecentReports();
}

TEST_F(ForeignDialogsTest, ThePlayerNameUnderThePointerTakesTheColourOfTheRelation) {
    auto* dialog = dynamic_cast<SendMessDlg*>(OpenOverForeign(DialogKind::Message));
    ASSERT_NE(dialog, nullptr);
    player& local = *GetLocalPlayer();
    // Two different relations are set up: war in force with player 1, and player 2 eliminated. The
    // cases below expect a separate colour for each.
    local.SetTreaty(1, T::kWar, T::kInForce);
    GetGame()->GetPlayer(2)->SetEliminated(1);
    dialog->SetRecipient(1);
    struct Case {
        int32_t button;
        int32_t player;
        uint8_t colour;
    };
    for (const Case c : {Case{15705, 1, 18}, Case{15706, 2, 12}}) {
        const Rect r = Find<Pane>(c.button)->GetFrameRect();
        // Moving the pointer over the button is enough to fill the name label; no click is made.
        MoveTo(r.GetCenterX(), r.GetCenterY());
        const TextLabel& name = Control<TextLabel>(SendMessDlg::kNameLabel);
        EXPECT_EQ(name.GetText(), GetGame()->GetPlayer(c.player)->GetName());
        EXPECT_EQ(name.GetColor(), c.colour);
    }
}

TEST_F(ForeignDialogsTest, PlayerButtonRefusesAnIndexOutsideTheGameAndAReleaseOutside) {
    ASSERT_NE(OpenOverForeign(DialogKind::Compare), nullptr);
    PlayerCB& button = Control<PlayerCB>(CompareDlg::kFirstPlayerButton + 1);
    // 16 is the first index past the largest game, -2 lies just below the -1 of an empty button,
    // and 99 is far out. Each must leave the button empty and raise exactly one assert, so the
    // reports are cleared on every pass.
    for (int32_t bad : {16, -2, 99}) {
        ClearRecentReports();
        button.SetPlayer(bad);
        EXPECT_EQ(button.GetPlayerIndex(), PlayerCB::kNoPlayer) << bad;
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 1) << bad;
    }
    // The refused indexes left the button empty, so it needs a player and must be enabled before
    // it can take a press.
    button.SetPlayer(1);
    button.Enable(true);
    auto& graph = Control<CompGraphPane>(CompareDlg::kGraph);
    const Rect r = button.GetFrameRect();
    // Pressed, dragged off and released outside: nothing changes, nothing is heard.
    Press(r.GetCenterX(), r.GetCenterY());
    // While the mouse is held the button only looks checked. The lasting state, and the graph's
    // line with it, would change on a release inside.
    EXPECT_TRUE(button.IsShownChecked());
    Release(r.right + 40, r.bottom + 40);
    EXPECT_FALSE(button.IsChecked());
    EXPECT_FALSE(graph.IsPlayerShown(1));
}

TEST_F(ForeignDialogsTest, CompareButtonsStandForThePlayersAndTurnTheirLines) {
    ASSERT_NE(OpenOverForeign(DialogKind::Compare), nullptr);
    const Buttons buttons = ReadButtons(CompareDlg::kFirstPlayerButton, CompareDlg::kPlayerButtons);
    auto& graph = Control<CompGraphPane>(CompareDlg::kGraph);
    for (int32_t k = 0; k < CompareDlg::kPlayerButtons; ++k) {
        // Unlike the message dialog, this one includes the local player, so button k stands for
        // player k itself.
        EXPECT_EQ(buttons.players[k], k < 3 ? k : PlayerCB::kNoPlayer) << k;
        EXPECT_EQ(buttons.enabled[k], k < 3) << k;
        // The local player's line is shown from the start.
        EXPECT_EQ(buttons.checked[k], k == 0) << k;
        EXPECT_EQ(graph.IsPlayerShown(k), k == 0) << k;
    }
    for (bool shown : {true, false}) {
        ClickControl(CompareDlg::kFirstPlayerButton + 1);
        EXPECT_EQ(graph.IsPlayerShown(1), shown);
        EXPECT_EQ(Control<PlayerCB>(CompareDlg::kFirstPlayerButton + 1).IsChecked(), shown);
    }
    // A disabled, empty button does nothing.
    ClickControl(CompareDlg::kFirstPlayerButton + 5);
    EXPECT_FALSE(graph.IsPlayerShown(5));
}

TEST_F(ForeignDialogsTest, TheSeriesArrowsWrapAndNameTheSeries) {
    ASSERT_NE(OpenOverForeign(DialogKind::Compare), nullptr);
    auto& graph = Control<CompGraphPane>(CompareDlg::kGraph);
    auto& caption = Control<TextLabel>(CompareDlg::kCaption);
    EXPECT_EQ(graph.GetSeries(), 1);
    EXPECT_EQ(std::string(caption.GetText().Chars()), "Treasury");
    // The series run from 1 to 10 and wrap at both ends: back from 1 gives 10, and the two steps
    // forward give 1 and then 2.
    ClickControl(CompareDlg::kPreviousButton);
    EXPECT_EQ(graph.GetSeries(), 10);
    EXPECT_EQ(std::string(caption.GetText().Chars()), "Score");
    ClickControl(CompareDlg::kNextButton);
    ClickControl(CompareDlg::kNextButton);
    EXPECT_EQ(graph.GetSeries(), 2);
    EXPECT_EQ(std::string(caption.GetText().Chars()), "Colonies");
    ClearRecentReports();
    // A step of 2 is refused: the series stays where it was and one assert is reported.
    graph.StepSeries(2);
    EXPECT_EQ(graph.GetSeries(), 2);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// Lines is called directly with histories, flags and a frame, so this test needs neither a game
// nor a window. Each height is the bottom row minus value * 100 / highest, in whole numbers.
TEST(CompGraphPaneLines, ScaleToTheHighestSampleAndStopAtTheFirstMissing) {
    // Series 3 is statistic 2 of the model; the frame 160 x 101 gives 2 pixels a sample and 100
    // rows above the bottom one.
    const Rect frame(10, 20, 170, 121);
    StatsHistory rising;
    StatsHistory half;
    StatsHistory zero;
    StatsHistory huge;
    for (int32_t i = 0; i < 80; ++i) {
        rising.SetValue(2, i, i * 10);
        half.SetValue(2, i, i < 40 ? 395 : StatsHistory::kEmpty);
        zero.SetValue(2, i, 0);
        // The value itself fits in 32 signed bits, but multiplied by the 100 rows it gives
        // 200000000000, which doesn't.
        huge.SetValue(2, i, 2000000000);
        rising.SetValue(0, i, 7);  // another statistic: never drawn for series 3
    }
    using Histories = std::array<const StatsHistory*, 16>;
    using Shown = std::array<bool, 16>;
    // Builds the flags from a list of player numbers; those not named stay false.
    auto shown = [](std::initializer_list<int> players) {
        Shown s{};
        for (int p : players) s[static_cast<size_t>(p)] = true;
        return s;
    };
    {
        SCOPED_TRACE("two players, one with a missing tail");
        // Entries not given are null pointers, and the flags never ask for those players.
        const Histories histories{&rising, &half};
        const auto lines = CompGraphPane::Lines(histories, shown({0, 1}), 3, frame);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].player, 0);
        ASSERT_EQ(lines[0].points.size(), 80u);
        EXPECT_EQ(lines[0].points[0].x, 10);
        EXPECT_EQ(lines[0].points[0].y, 120);
        EXPECT_EQ(lines[0].points[79].x, 10 + 79 * 2);
        EXPECT_EQ(lines[0].points[79].y, 20);  // 790, the highest, reaches the top row
        // 400 * 100 / 790 is 50 after truncation, so the point lies on row 70. The other player's
        // 395 gives exactly 50 and the same row, because both lines share one scale.
        EXPECT_EQ(lines[0].points[40].y, 120 - 400 * 100 / 790);
        ASSERT_EQ(lines[1].points.size(), 40u);
        EXPECT_EQ(lines[1].points[39].y, 120 - 395 * 100 / 790);
    }
    {
        SCOPED_TRACE("all zero: flat on the bottom row");
        const Histories histories{&zero};
        const auto lines = CompGraphPane::Lines(histories, shown({0}), 3, frame);
        ASSERT_EQ(lines.size(), 1u);
        // The highest sample is 0 here, so it can't serve as the divisor of the scale, and the
        // points must still land on the bottom row.
        for (const Point& p : lines[0].points) EXPECT_EQ(p.y, 120);
    }
    {
        SCOPED_TRACE("no player shown");
        const Histories histories{&rising, &half};
        EXPECT_TRUE(CompGraphPane::Lines(histories, shown({}), 3, frame).empty());
    }
    {
        SCOPED_TRACE("values whose product passes 32 bits");
        const Histories histories{&rising, &huge};
        const auto lines = CompGraphPane::Lines(histories, shown({0, 1}), 3, frame);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].points[0].y, 20);
        EXPECT_EQ(lines[0].points[79].y, 120);  // 790 of two thousand million rounds to nothing
    }
    {
        SCOPED_TRACE("a player without a single sample draws no line");
        StatsHistory empty;
        const Histories histories{&empty, &rising};
        const auto lines = CompGraphPane::Lines(histories, shown({0, 1}), 3, frame);
        ASSERT_EQ(lines.size(), 1u);
        // The line carries its player's number, not its place in the result: the only line is at
        // index 0 but belongs to player 1.
        EXPECT_EQ(lines[0].player, 1);
    }
}

TEST_F(ForeignDialogsTest, DialogsLookLikeTheirPictures) {
    ASSERT_NE(OpenOverForeign(DialogKind::Compare), nullptr);
    // Some history to draw: three scores that part ways, one of them stopping early.
    for (int32_t round = 0; round < 60; ++round) {
        for (int32_t index = 0; index < 3; ++index) {
            // Player 2 gets 40 samples against 60 for the others, so that line ends two thirds of
            // the way along theirs.
            if (index == 2 && round >= 40) continue;
            // Statistic 9 is series 10, the score. The slope is 7, 14 or 21 a round by player,
            // with a ripple of 0 to 36 on top; in round 39 player 2 reaches 100 + 819 + 36 = 955.
            GetGame()->GetPlayer(index)->GetStatsHistory().Append(9, 100 + round * (index + 1) * 7 + (round % 5) * 9);
        }
    }
    ClickControl(CompareDlg::kFirstPlayerButton + 1);
    ClickControl(CompareDlg::kFirstPlayerButton + 2);
    // One step back from series 1 wraps to 10, the series filled above. Player 0's line is shown
    // already, so only the other two needed a click.
    ClickControl(CompareDlg::kPreviousButton);
    // Parks the pointer at a fixed place, away from the buttons just clicked, so that its position
    // doesn't vary the picture.
    MoveTo(620, 470);
    Wait(40);
    ExpectLooksLike("compare-dialog.png");
    auto* message = dynamic_cast<SendMessDlg*>(app_->OpenDialog(DialogKind::Message));
    ASSERT_NE(message, nullptr);
    message->SetRecipient(2);
    Control<Textpane>(SendMessDlg::kText).SetText(StringC("Our fleets are leaving your space."));
    // The text was set from code and not typed, so the pane is refreshed explicitly before the
    // picture is compared.
    Control<Textpane>(SendMessDlg::kText).Refresh();
    MoveTo(620, 470);
    Wait(40);
    ExpectLooksLike("message-dialog.png");
}

}  // namespace
