// Enter and Escape on the game's dialogs: each answers the choice that destroys nothing (Keep, OK,
// Close, Cancel), over a running game that stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DesignHarness.h"
#include "drivers/ShowcaseGame.h"
#include "foundation/HashStream.h"
#include "game/Game.h"
#include "screens/DialogKind.h"
#include "screens/TradeItemsDlg.h"
#include "ui/ConfirmDlg.h"
#include "ui/KeyEvent.h"

namespace {

class DialogKeysTest : public DesignHarness {
protected:
    // Enter and Escape type these characters.
    static constexpr uint8_t kEnter = 13;
    static constexpr uint8_t kEscape = 27;

    void PressKey(uint8_t character) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Char;
        event.character = character;
        events_->Push(event);
        for (int guard = 0; guard < 20 && !events_->IsEmpty(); ++guard) Pass();
    }
    static uint64_t Digest() {
        HashStream stream;
        GetGame()->Write(stream);
        return stream.GetDigest();
    }
};

TEST_F(DialogKeysTest, EnterAndEscapeCloseEveryDialogAndChangeNothing) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    for (const auto& [kind, name, over] : kDialogList) {
        for (const uint8_t key : {kEnter, kEscape}) {
            SCOPED_TRACE(std::string(name) + (key == kEnter ? " Enter" : " Escape"));
            ASSERT_TRUE(showcase::Stage(over, kind));
            const uint64_t before = Digest();
            PressKey(key);
            if (kind == DialogKind::Message && key == kEnter) {
                // The message's text has the keyboard, and Enter begins a new line in it.
                EXPECT_NE(app_->GetDialog(), nullptr);
                EXPECT_EQ(Digest(), before);
                app_->CloseDialog();
                continue;
            }
            EXPECT_EQ(app_->GetDialog(), nullptr) << "the dialog is still open";
            EXPECT_EQ(app_->GetScreenId(), over);
            EXPECT_EQ(Digest(), before);
            app_->CloseDialog();
        }
    }
}

// In the trade dialog's chooser the keys go back to the package and add nothing; there they close.
TEST_F(DialogKeysTest, TheTradeChooserGoesBackFirst) {
    StartGame(4, 16);
    ASSERT_NE(Open(ScreenId::Foreign), nullptr);
    auto* trade = dynamic_cast<TradeItemsDlg*>(app_->OpenDialog(DialogKind::Trade));
    ASSERT_NE(trade, nullptr);
    trade->SetPartner(GetGame()->GetPlayer(1));
    DialogHarness::ClickControl(TradeItemsDlg::kAddGivenButton);
    ASSERT_TRUE(Find<Pane>(TradeItemsDlg::kChooserPanel)->IsVisible());
    PressKey(kEnter);
    ASSERT_EQ(app_->GetDialog(), trade);
    EXPECT_FALSE(Find<Pane>(TradeItemsDlg::kChooserPanel)->IsVisible());
    EXPECT_TRUE(Find<Pane>(TradeItemsDlg::kPackagePanel)->IsVisible());
    EXPECT_EQ(DialogHarness::Rows<ListItem>(TradeItemsDlg::kGivenList).size(), 0u) << "nothing added";
    PressKey(kEscape);
    EXPECT_EQ(app_->GetDialog(), nullptr);
}

// The question keeps whatever it asked about, by either key; the notice goes with OK.
TEST_F(DialogKeysTest, TheQuestionKeepsAndTheNoticeCloses) {
    StartGame();
    for (const uint8_t key : {kEnter, kEscape}) {
        SCOPED_TRACE(key == kEnter ? "Enter" : "Escape");
        ASSERT_NE(Open(ScreenId::Fleets), nullptr);
        int confirmed = 0;
        int kept = 0;
        ConfirmDlg::Question question;
        question.text = StringC("Scrap the ship?");
        question.pressed = Rect(300, 300, 380, 324);
        question.confirmed = [&confirmed] { ++confirmed; };
        question.kept = [&kept] { ++kept; };
        ASSERT_TRUE(ConfirmDlg::Ask(std::move(question)));
        PressKey(key);
        EXPECT_EQ(app_->GetDialog(), nullptr);
        EXPECT_EQ(confirmed, 0);
        EXPECT_EQ(kept, 1);

        ASSERT_TRUE(ConfirmDlg::Tell(StringC("The game could not be saved.")));
        PressKey(key);
        EXPECT_EQ(app_->GetDialog(), nullptr);
    }
}

}  // namespace
