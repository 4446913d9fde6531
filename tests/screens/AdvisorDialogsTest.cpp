// The advisor report and the appointment dialog over a running game: the skill texts, the report
// the research window opens, the way from the report to the appointment, and appointing.
#include <algorithm>
#include <string>

#include "DialogHarness.h"
#include "empire/Personel.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/P_Personel.h"
#include "screens/AdvisorDialogs.h"
#include "screens/AdvisorItem.h"
#include "screens/Reswind.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "screens/RowLookups.h"
#include "ui/ConfirmDlg.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "ui/ControlSupport.h"

namespace {

// The governor notes, read within the game's declaration of them.
constexpr int32_t kReportTexts = 47000;

class AdvisorDialogsTest : public DialogHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    // Everyone who is not an advisor counts as a governor. The ids keep the order of the player's
    // personnel list, and the tests compare them as vectors, so the dialog's rows must match in
    // order as well as in content.
    std::vector<int32_t> GovernorIds() {
        std::vector<int32_t> ids;
        for (const Personel* p = Local().GetFirstPersonel(); p != nullptr; p = p->GetNext()) {
            if (!p->IsAdvisor()) ids.push_back(p->GetId());
        }
        return ids;
    }
    // Reads the rows afresh on each call, so a list taken before an appointment can be compared
    // with one taken after it.
    std::vector<int32_t> ListedIds() {
        std::vector<int32_t> ids;
        for (AdvisorItem* row : Rows<AdvisorItem>(AdvisorFireDlg::kList)) ids.push_back(row->GetPersonelId());
        return ids;
    }
    StringC Header() { return Find<TextLabel>(AdvisorFireDlg::kHeader)->GetText(); }
    // Every governor better than the advisor of the area, so an appointment asks nothing.
    void GovernorsBetterIn(int32_t area) {
        // The area number serves both as the type to look up and as the index of the skill. The
        // post must be held, since the result is used unchecked. The gap of 10% to 50% leaves no
        // doubt about who is better.
        Local().FindPersonelByType(area)->SetSkill(area, 0.1);
        for (int32_t id : GovernorIds()) Local().FindPersonelById(id)->SetSkill(area, 0.5);
    }
};

// Truncation shows at 0.457, which gives 45% where rounding would give 46%, and at 0.999, which
// stays at 99%. An advisor turned by another player shows the same percentage with a minus sign,
// so 0.305 reads -30%.
TEST_F(AdvisorDialogsTest, TheSkillTextIsThePostAndTheTruncatedPercent) {
    StartGame();
    player& local = Local();
    player* other = GetPlayer(1);
    struct Case {
        int32_t area;
        double skill;
        bool turned;
        const char* text;
    } cases[] = {
        {0, 0.457, false, "Science Advisor: 45%"},
        {1, 0.999, false, "Intelligence Advisor: 99%"},
        {2, 0.0, false, "Industry Advisor: 0%"},
        {3, 0.305, true, "Shipbuilding Advisor: -30%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Personel* advisor = local.FindPersonelByType(c.area);
        ASSERT_NE(advisor, nullptr);
        advisor->SetSkill(c.area, c.skill);
        advisor->SetTurnedBy(c.turned ? other : nullptr);
        EXPECT_STREQ(AdvisorSkillText(*advisor, c.area).GetCString(), c.text);
        // The advisor belongs to the running game, so the turning is undone before the next case.
        advisor->SetTurnedBy(nullptr);
    }
}

TEST_F(AdvisorDialogsTest, TheResearchWindowShowsItsAdvisorsReport) {
    StartGame();
    Personel* advisor = Local().FindPersonelByType(Personel::kResearchAdvisor);
    ASSERT_NE(advisor, nullptr);
    // Set before the screen opens, so that the report has a known percentage to show: 0.457
    // becomes 45%.
    advisor->SetSkill(0, 0.457);
    ASSERT_NE(Open(ScreenId::Research), nullptr);
    const Rect button = ScreenWindow()->FindById(Reswind::kAdvisorButton)->GetFrameRect();
    Click(button.GetCenterX(), button.GetCenterY());
    // The cast gives null both when no dialog opened and when a different one did, so the
    // assertion below covers both.
    auto* report = dynamic_cast<AdvisorReportDlg*>(Dialog());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetArea(), 0);
    EXPECT_EQ(report->GetAdvisor(), advisor);
    EXPECT_STREQ(Find<TextLabel>(AdvisorReportDlg::kSkillLabel)->GetText().GetCString(), "Science Advisor: 45%");
    EXPECT_STREQ(Find<Stxtpane>(AdvisorReportDlg::kReport)->GetText().GetCString(),
                 controls::ListStringNamedByData(kReportTexts, 1).GetCString());
    ExpectLooksLike("advisor-report.png");
    ClickControl(AdvisorReportDlg::kCloseButton);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(AdvisorDialogsTest, AReportOnNoAdvisorIsEmptyAndStillLeadsToTheAppointment) {
    StartGame();
    Local().RemovePersonel(Local().FindPersonelByType(Personel::kShipAdvisor));
    auto* report = OpenDialogOver<AdvisorReportDlg>(ScreenId::Universe, DialogKind::AdvisorReport);
    ASSERT_NE(report, nullptr);
    // With no advisor to take the area from, it is passed separately; Replace needs it to know
    // which post is to be filled.
    report->SetAdvisor(nullptr, Personel::kShipAdvisor);
    EXPECT_STREQ(Find<TextLabel>(AdvisorReportDlg::kSkillLabel)->GetText().GetCString(), "");
    EXPECT_STREQ(Find<Stxtpane>(AdvisorReportDlg::kReport)->GetText().GetCString(), "");
    ClickControl(AdvisorReportDlg::kReplaceButton);
    auto* appoint = dynamic_cast<AdvisorFireDlg*>(Dialog());
    ASSERT_NE(appoint, nullptr);
    // The area has to arrive in both places: in the dialog now open and in the player's own
    // advisor area.
    EXPECT_EQ(appoint->GetArea(), Personel::kShipAdvisor);
    EXPECT_EQ(Local().GetAdvisorArea(), Personel::kShipAdvisor);
    // Nobody holds the post: the header keeps its empty text.
    EXPECT_STREQ(Header().GetCString(), "");
    // The candidates do not depend on the post being held: the full list of governors is offered
    // for a vacant one too.
    EXPECT_EQ(ListedIds(), GovernorIds());
}

TEST_F(AdvisorDialogsTest, AnAdvisorWhoLeavesOfficeEmptiesTheOpenReport) {
    StartGame();
    auto* report = OpenDialogOver<AdvisorReportDlg>(ScreenId::Universe, DialogKind::AdvisorReport);
    ASSERT_NE(report, nullptr);
    Personel* advisor = Local().FindPersonelByType(Personel::kResearchAdvisor);
    // Opened without a call to SetAdvisor, the report shows the research advisor, the one removed
    // below.
    ASSERT_EQ(report->GetAdvisor(), advisor);
    // An assassination removes the advisor and tells the player.
    Local().RemovePersonel(advisor);
    // The notice is what reaches the open dialog. After it the report must hold no pointer to the
    // removed advisor, and its skill label must be blank.
    Local().OnPersonelChanged();
    EXPECT_EQ(report->GetAdvisor(), nullptr);
    EXPECT_STREQ(Find<TextLabel>(AdvisorReportDlg::kSkillLabel)->GetText().GetCString(), "");
}

TEST_F(AdvisorDialogsTest, AppointingMakesTheGovernorTheAdvisorAndItsSectorGetsANewOne) {
    StartGame();
    // The area is set on the player before the dialog opens; nothing here hands it to the dialog
    // directly.
    Local().SetAdvisorArea(Personel::kProductionAdvisor);
    // Without this the click on Appoint could bring up the confirmation question, and the
    // appointment would not have happened by the checks below.
    GovernorsBetterIn(Personel::kProductionAdvisor);
    ASSERT_NE((OpenDialogOver<AdvisorFireDlg>(ScreenId::Universe, DialogKind::AdvisorAppointment)), nullptr);
    const std::vector<int32_t> before = ListedIds();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before, GovernorIds());
    ClickRow(AdvisorFireDlg::kList, 0);
    const int32_t chosen = dynamic_cast<AdvisorItem*>(Find<Darklist>(AdvisorFireDlg::kList)->GetSelected())->GetPersonelId();
    // Noted before the appointment, while the chosen governor still holds the sector; it is the
    // key for finding the successor afterwards.
    const Sector* sector = Local().FindPersonelById(chosen)->GetSector();
    ClickControl(AdvisorFireDlg::kAppointButton);
    // On one machine the order runs at once and the dialog stays open, refilled.
    ASSERT_NE(Dialog(), nullptr);
    const Personel* advisor = Local().FindPersonelByType(Personel::kProductionAdvisor);
    ASSERT_NE(advisor, nullptr);
    EXPECT_EQ(advisor->GetId(), chosen);
    const std::vector<int32_t> after = ListedIds();
    EXPECT_EQ(after, GovernorIds());
    // The chosen governor has left the list and the successor stands in it exactly once, so the
    // refilled list shows the new governor and no stale row.
    EXPECT_EQ(std::count(after.begin(), after.end(), chosen), 0);
    const Personel* successor = Local().FindPersonel(Personel::kGovernor, sector);
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(std::count(after.begin(), after.end(), successor->GetId()), 1);
    EXPECT_STREQ(Header().GetCString(), AdvisorSkillText(*advisor, Personel::kProductionAdvisor).GetCString());
}

TEST_F(AdvisorDialogsTest, AppointAndADoubleClickEachSendOneOrderForTheSelectedGovernor) {
    StartGame();
    Local().SetAdvisorArea(Personel::kEspionageAdvisor);
    GovernorsBetterIn(Personel::kEspionageAdvisor);
    ASSERT_NE((OpenDialogOver<AdvisorFireDlg>(ScreenId::Universe, DialogKind::AdvisorAppointment)), nullptr);
    ExpectLooksLike("advisor-appointment.png");
    // From here on orders are collected instead of run, so this has to come before the first click
    // that sends one.
    Capture();
    const std::vector<int32_t> listed = ListedIds();
    ASSERT_FALSE(listed.empty());
    // The order waits for the next tick, so the list stays as it is between the two.
    ClickRow(AdvisorFireDlg::kList, 0);
    ClickControl(AdvisorFireDlg::kAppointButton);
    // The double click aims at the same first row, 20 pixels in from its left edge, so both orders
    // must name listed[0].
    const Rect first = Rows<AdvisorItem>(AdvisorFireDlg::kList)[0]->GetRect();
    DoubleClick(first.left + 20, first.GetCenterY());
    const std::vector<P_Personel> sent = Sent<P_Personel>(kPersonnelPacket);
    // One order for the button and one for the double click as a whole, not one for each of its
    // two clicks.
    ASSERT_EQ(sent.size(), 2u);
    for (const P_Personel& order : sent) {
        EXPECT_EQ(order.GetPlayer(), Local().GetIndex());
        EXPECT_EQ(order.GetAction(), P_Personel::kMakeAdvisor);
        EXPECT_EQ(order.GetOfficerId(), listed[0]);
        EXPECT_EQ(order.GetArea(), Personel::kEspionageAdvisor);
    }
}

TEST_F(AdvisorDialogsTest, WithoutGovernorsTheListIsEmptyAndAppointSendsNothing) {
    StartGame();
    // GovernorIds returns a finished copy, so removing personnel inside the loop does not disturb
    // the walk through the player's list.
    for (int32_t id : GovernorIds()) Local().RemovePersonel(Local().FindPersonelById(id));
    ASSERT_NE((OpenDialogOver<AdvisorFireDlg>(ScreenId::Universe, DialogKind::AdvisorAppointment)), nullptr);
    EXPECT_TRUE(ListedIds().empty());
    Capture();
    ClickControl(AdvisorFireDlg::kAppointButton);
    EXPECT_EQ(CountSent(), 0u);
}

// Appointing a governor over a better advisor asks first, naming both skills, with Keep where
// Appoint was pressed; the list marks the candidates better than the present advisor.
TEST_F(AdvisorDialogsTest, AppointingAWorseGovernorOverABetterAdvisorAsksFirst) {
    StartGame();
    const int32_t area = Personel::kShipAdvisor;
    Personel* present = Local().FindPersonelByType(area);
    ASSERT_NE(present, nullptr);
    const int32_t presentId = present->GetId();
    // The present advisor gets 14% and the candidate below 7%, so the appointment would be a loss
    // and the question is due.
    present->SetSkill(area, 0.14);
    ASSERT_FALSE(GovernorIds().empty());
    // The first governor is also the dialog's first row, the one that ask selects; the order of
    // the two lists has to agree for this test to hold.
    Personel* governor = Local().FindPersonelById(GovernorIds().front());
    governor->SetSkill(area, 0.07);
    const int32_t governorId = governor->GetId();
    const std::string system(governor->GetSector()->GetStar().GetName().Chars());
    Local().SetAdvisorArea(area);
    ASSERT_NE((OpenDialogOver<AdvisorFireDlg>(ScreenId::Fleets, DialogKind::AdvisorAppointment)), nullptr);
    ASSERT_FALSE(Rows<AdvisorItem>(AdvisorFireDlg::kList).empty());
    EXPECT_FALSE(Rows<AdvisorItem>(AdvisorFireDlg::kList).front()->IsBetter());
    // Taken while the appointment dialog is open, because the same point is clicked again later,
    // when the question stands in its place.
    const Rect appoint = Find<Pane>(AdvisorFireDlg::kAppointButton)->GetFrameRect();
    // Clicks the remembered point rather than looking the button up, as a player's hand would. It
    // needs the appointment dialog open with a row in its list.
    auto ask = [&] {
        ClickRow(AdvisorFireDlg::kList, 0);
        Click(appoint.GetCenterX(), appoint.GetCenterY());
    };

    // A double click on Appoint: the question, then Keep under the second click.
    ask();
    ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "no question was put";
    const auto* text = dynamic_cast<Stxtpane*>(Dialog()->GetWindow()->FindById(ConfirmDlg::kQuestion));
    ASSERT_NE(text, nullptr);
    const std::string question(text->GetText().Chars());
    // The question must name the governor's system, the governor's own skill and the present
    // advisor's post with its skill.
    for (const std::string& named : {system, std::string("7%"), std::string("Shipbuilding Advisor: 14%")}) {
        EXPECT_NE(question.find(named), std::string::npos) << "the question names " << named << ": " << question;
    }
    // Keep has to cover the point where Appoint was pressed, so that a hasty second click leaves
    // the better advisor in office.
    EXPECT_TRUE(Dialog()->GetWindow()->FindById(ConfirmDlg::kKeep)->GetFrameRect().ContainsXY(appoint.GetCenterX(),
                                                                                             appoint.GetCenterY()));
    Photograph("advisor-swap-question.png");
    // The last argument marks this press as the second half of a double click; the first half was
    // the click in ask.
    Press(appoint.GetCenterX(), appoint.GetCenterY(), false, true);
    Release(appoint.GetCenterX(), appoint.GetCenterY());
    EXPECT_EQ(Local().FindPersonelByType(area)->GetId(), presentId) << "the better advisor was replaced";
    ASSERT_EQ(app_->GetDialogKind(), DialogKind::AdvisorAppointment) << "Keep brings the appointment back";

    // The destroying answer appoints the governor.
    ask();
    ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm);
    Answer(true);
    // The order has run by the time the answer returns, so the new advisor can be checked at once,
    // and the appointment dialog is back for the next round.
    EXPECT_EQ(Local().FindPersonelByType(area)->GetId(), governorId);
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::AdvisorAppointment);

    // A better governor is marked so, and is appointed without a question.
    Personel* better = Local().FindPersonelById(GovernorIds().front());
    // The advisor is now the governor with 7%, so 50% is clearly better. The skill changes while
    // the dialog is open, and the notice below lets its rows follow.
    better->SetSkill(area, 0.5);
    Local().OnPersonelChanged();
    ASSERT_FALSE(Rows<AdvisorItem>(AdvisorFireDlg::kList).empty());
    EXPECT_TRUE(Rows<AdvisorItem>(AdvisorFireDlg::kList).front()->IsBetter());
    Photograph("advisor-appointment-better.png");
    // The id is kept for the check after the appointment, which compares people by id and not by
    // pointer.
    const int32_t betterId = better->GetId();
    ask();
    EXPECT_NE(app_->GetDialogKind(), DialogKind::Confirm);
    EXPECT_EQ(Local().FindPersonelByType(area)->GetId(), betterId);
}

}  // namespace
