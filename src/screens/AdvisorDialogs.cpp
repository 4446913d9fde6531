// The advisor report and the appointment of a governor as advisor.
#include "screens/AdvisorDialogs.h"

#include <cmath>
#include <utility>

#include "empire/Personel.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/CommaNumber.h"
#include "game/Game.h"
#include "game/P_Personel.h"
#include "game/PacketStream.h"
#include "screens/AdvisorItem.h"
#include "screens/RowLookups.h"
#include "screens/ScreenHost.h"
#include "ui/ConfirmDlg.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"
#include "empire/EspionageMission.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kAppointmentTexts{39000, 8, "advisor appointment: captions, columns"};

// Bound as references, so no list defined elsewhere is copied while this file's statics are set
// up. The title list is indexed directly by area, so its entries must stay in area order.
const StringListId& kAdvisorTitles = EspionageMission::kOfficerKindList;
const StringListId& kReportTexts = screen_texts::kGovernorNotes;
constexpr int32_t kReportEntry = 1;
const StringListId kReportCaptions{38000, 4, "AdvisorDialogs: report captions"};
constexpr int32_t kSkillSeparator = 3;
const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
constexpr int32_t kPercentEntry = 4;

// Guards the places where an area or an officer's type becomes a list or skill index. It also
// turns away kNoArea, which is -1.
bool IsArea(int32_t area) { return area >= 0 && area < Personel::kAreaCount; }

}  // namespace

// Does not check the area, so callers pass one that is already known to be valid. Appointment
// decisions compare the finished string too, so a change of wording or rounding here also changes
// when two officers count as equal.
StringC AdvisorSkillText(const Personel& officer, int32_t area) {
    StringC text = rows::ListText(kAdvisorTitles, area);
    text.AppendString(rows::ListText(kReportCaptions, kSkillSeparator));
    const double percent = officer.GetSkill(area) * 100.0;
    // The cast cuts towards zero: a skill of 0.459 reads 45 and -0.459 reads -45. NaN and infinity
    // are shown as 0, because converting them to an integer is undefined.
    text.AppendString(StringC(CommaNumber(std::isfinite(percent) ? static_cast<int32_t>(percent) : 0)));
    text.AppendString(rows::ListText(kMoneyTexts, kPercentEntry));
    return text;
}

// Report -----------------------------------------------------------------------------------------

int32_t AdvisorReportDlg::AreaOfScreen(ScreenId screen) {
    switch (screen) {
    case ScreenId::Domestic:
        return Personel::kProductionAdvisor;
    case ScreenId::Fleets:
        return Personel::kShipAdvisor;
    case ScreenId::Foreign:
        return Personel::kEspionageAdvisor;
    default:
        // Also the answer for ScreenId::None, which Start passes when there is no screen host.
        return Personel::kResearchAdvisor;
    }
}

void AdvisorReportDlg::Start() {
    player_ = GetLocalPlayer();
    RequireControl<TextLabel>(kSkillLabel);
    RequireControl<Stxtpane>(kReport);
    ListenTo(kReplaceButton);
    ListenTo(kCloseButton);
    ListenToLocalPlayer();
    // Opened without an advisor named, it reports on the advisor of the screen beneath.
    ScreenHost* app = ScreenHost::Get();
    const int32_t area = AreaOfScreen(app != nullptr ? app->GetScreenId() : ScreenId::None);
    // A null advisor is passed on with its area, so the report opens empty but Replace still knows
    // which post to fill.
    SetAdvisor(player_ != nullptr ? player_->FindPersonelByType(area) : nullptr, area);
}

// Looks the officer up again on every call instead of keeping a pointer that a dismissal could
// leave dangling. An officer who is still found but no longer holds an advisor's post also gives
// null.
Personel* AdvisorReportDlg::GetAdvisor() const {
    if (player_ == nullptr || advisorId_ < 0) return nullptr;
    Personel* advisor = player_->FindPersonelById(advisorId_);
    return advisor != nullptr && advisor->IsAdvisor() ? advisor : nullptr;
}

void AdvisorReportDlg::SetAdvisor(Personel* advisor, int32_t area) {
    // A bad area is reported and leaves the area, the id and both texts as they were.
    if (!IsArea(area)) {
        ReportAssertion("AdvisorReportDlg", __LINE__);
        return;
    }
    area_ = area;
    // Has to be set before ShowHeader runs, which finds the officer through this id. -1 stands for
    // no advisor.
    advisorId_ = advisor != nullptr ? advisor->GetId() : -1;
    auto& label = RequireControl<TextLabel>(kSkillLabel);
    auto& report = RequireControl<Stxtpane>(kReport);
    if (advisor == nullptr) {
        label.SetText(StringC());
        report.SetText(StringC());
    } else {
        if (!advisor->IsAdvisor()) ReportAssertion("AdvisorReportDlg", __LINE__);
        ShowHeader();
        report.SetText(rows::ListText(kReportTexts, kReportEntry));
    }
    label.Refresh();
    report.Refresh();
}

void AdvisorReportDlg::ShowHeader() {
    const Personel* advisor = GetAdvisor();
    auto& label = RequireControl<TextLabel>(kSkillLabel);
    // The title follows the officer's own type, not area_, so the type needs its own range check
    // before it serves as an index.
    if (advisor != nullptr && IsArea(advisor->GetType())) {
        label.SetText(AdvisorSkillText(*advisor, advisor->GetType()));
    } else {
        label.SetText(StringC());
    }
    label.Refresh();
}

void AdvisorReportDlg::Replace() {
    if (area_ == kNoArea || player_ == nullptr) return;
    // The appointment dialog takes no area when it is made; its Start reads this value back from
    // the player. It must therefore be stored before OpenDialog.
    player_->SetAdvisorArea(area_);
    ScreenHost* app = ScreenHost::Get();
    // From here on only the local app pointer is used, no member of this dialog, since closing may
    // end its life.
    app->CloseDialog();
    if (app->OpenDialog(DialogKind::AdvisorAppointment) == nullptr) ReportAssertion("AdvisorReportDlg", __LINE__);
}

void AdvisorReportDlg::OnCommand(int32_t message, void* /*data*/) {
    switch (message) {
    case kReplaceButton:
        Replace();
        break;
    case kCloseButton:
        ScreenHost::Get()->CloseDialog();
        break;
    // An id of 0 or more that GetAdvisor no longer resolves means the advisor shown has gone.
    // SetAdvisor then resets the id to -1, so later changes take the other branch. While the
    // advisor stays, the header is rebuilt because the skill may have changed.
    case player::kPersonelChanged:
        // An advisor that left office leaves the report empty.
        if (area_ != kNoArea && GetAdvisor() == nullptr && advisorId_ >= 0) SetAdvisor(nullptr, area_);
        else ShowHeader();
        break;
    default:
        break;
    }
}

// Appointment ------------------------------------------------------------------------------------

void AdvisorFireDlg::Start() {
    player_ = GetLocalPlayer();
    list_ = &RequireControl<Darklist>(kList);
    RequireControl<TextLabel>(kHeader);
    ListenTo(kAppointButton);
    ListenTo(kCloseButton);
    ListenTo(kList);
    ListenToLocalPlayer();
    // Must come before FillList and ShowHeader, which both look up the present advisor by this
    // area.
    area_ = player_ != nullptr ? player_->GetAdvisorArea() : 0;
    FillList();
    ShowHeader();
}

void AdvisorFireDlg::FillList() {
    list_->RemoveAll();
    if (player_ != nullptr) {
        const Personel* present = player_->FindPersonelByType(area_);
        for (const Personel* officer = player_->GetFirstPersonel(); officer != nullptr; officer = officer->GetNext()) {
            // Officers who already advise in some area are passed over, so an advisor cannot be
            // moved from one post to another here.
            if (officer->IsAdvisor()) continue;
            // The row gets ids, not the officer's address, and finds the officer again when it
            // draws.
            auto* row = new AdvisorItem(officer->GetId(), player_->GetIndex());
            // A post without an advisor is bettered by anyone.
            row->SetBetter(area_, present == nullptr || IsBetter(*officer, *present, area_));
            list_->AddItem(row, false);
        }
    }
    list_->Update();
    // The rebuild discards the earlier rows and their selection; choosing one again gives Appoint
    // a row to work on.
    list_->SelectFirstSelectable();
    list_->Refresh();
}

bool AdvisorFireDlg::IsBetter(const Personel& candidate, const Personel& present, int32_t area) {
    // Compared as the player reads them: whole per cents, a turned officer's negative.
    auto shown = [area](const Personel& officer) {
        const double percent = officer.GetSkill(area) * 100.0;
        return std::isfinite(percent) ? static_cast<int32_t>(percent) : 0;
    };
    // Equal whole per cents are not better: 0.459 against 0.451 is 45 against 45 and gives false,
    // while 0.465 against 0.451 is 46 against 45 and gives true.
    return shown(candidate) > shown(present);
}

void AdvisorFireDlg::ShowHeader() {
    const Personel* advisor = player_ != nullptr ? player_->FindPersonelByType(area_) : nullptr;
    if (advisor == nullptr) return;
    auto& header = RequireControl<TextLabel>(kHeader);
    header.SetText(AdvisorSkillText(*advisor, area_));
    header.Refresh();
}

void AdvisorFireDlg::Appoint() {
    const auto* row = dynamic_cast<const AdvisorItem*>(list_->GetNextSelected(nullptr));
    // The cast gives null both when nothing is selected and when the selected row is of another
    // type.
    if (row == nullptr || player_ == nullptr) return;
    const Personel* candidate = player_->FindPersonelById(row->GetPersonelId());
    const Personel* present = player_->FindPersonelByType(area_);
    // Built before the choice below, so the direct path and the confirmed question send the same
    // order.
    const P_Personel order(player_->GetIndex(), P_Personel::kMakeAdvisor, row->GetPersonelId(), area_);
    // The null tests come first because the later ones dereference both officers. Equal texts let
    // a tie through: 45 against 45 is not better but reads the same, so it is sent at once, while
    // 44 against 45 goes on to the question.
    if (candidate == nullptr || present == nullptr || IsBetter(*candidate, *present, area_) ||
        AdvisorSkillText(*candidate, area_) == AdvisorSkillText(*present, area_)) {
        SendPacket(order);
        // The player's kPersonelChanged refills the list and the header once the order has run.
        return;
    }
    // A worse officer would take a better one's post, and the better one leaves it for good.
    Pane* button = FindControl<Pane>(kAppointButton);
    if (button == nullptr) return;
    const Sector* sector = candidate->GetSector();
    // Cut to a whole number before formatting, so 45.9 goes in as 45 and agrees with the figures
    // AdvisorSkillText shows.
    StringC skill = rows::Percent(static_cast<double>(static_cast<int32_t>(candidate->GetSkill(area_) * 100.0)));
    ConfirmDlg::Question question;
    // The character pointers hold through the Format call: skill is a local, and the temporary
    // strings live until the statement ends. An officer without a sector gives an empty place
    // name.
    question.text = ConfirmDlg::Format(ConfirmDlg::kAskAppointWorse,
                                       {sector != nullptr ? sector->GetStar().GetName().Chars() : "",
                                        skill.Chars(), AdvisorSkillText(*present, area_).Chars()});
    question.keepCaption = ConfirmDlg::kKeepAdvisor;
    question.confirmCaption = ConfirmDlg::kAppointAdvisor;
    // Read now, while the button still exists; asking closes this dialog.
    question.pressed = button->GetFrameRect();
    // The question takes the dialog's place; either answer brings the appointment back.
    question.confirmed = [order] {
        SendPacket(order);
        ScreenHost::Get()->OpenDialog(DialogKind::AdvisorAppointment);
    };
    // Neither answer captures this dialog, which is gone by then; the confirming one carries its
    // own copy of the order. Keeping the advisor sends nothing.
    question.kept = [] { ScreenHost::Get()->OpenDialog(DialogKind::AdvisorAppointment); };
    // Asking closes this dialog even when the question cannot open: then it comes back.
    if (!ConfirmDlg::Ask(std::move(question))) ScreenHost::Get()->OpenDialog(DialogKind::AdvisorAppointment);
}

void AdvisorFireDlg::OnCommand(int32_t message, void* /*data*/) {
    switch (message) {
    case kAppointButton:
    case kListDoubleClick:
        Appoint();
        break;
    case kCloseButton:
        ScreenHost::Get()->CloseDialog();
        break;
    case player::kPersonelChanged:
        // Both the rows and their better marks depend on who holds the post, so the whole list is
        // rebuilt rather than a single row changed.
        FillList();
        ShowHeader();
        break;
    default:
        break;
    }
}
