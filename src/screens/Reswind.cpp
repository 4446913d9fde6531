// The research window.
#include "screens/Reswind.h"

#include <algorithm>

#include "empire/Research.h"
#include "empire/ResearchMan.h"
#include "empire/ScreenSettings.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/AdvisorDialogs.h"
#include "screens/PersonelPane.h"
#include "screens/ResearchItem.h"
#include "screens/Resslot.h"
#include "screens/RowLookups.h"
#include "ui/ControlSupport.h"
#include "screens/TechPicturePane.h"
#include "screens/Techcap.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ControlEvents.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/Slider.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{18000, 16, "research window: field names, captions, list columns"};

const StringListId kStateTexts{18003, 3, "Reswind: state texts"};  // 0 known, 1 before a cost, 2 between points and cost
const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
constexpr int32_t kResearchKey = 1;
constexpr int32_t kResearchAdvisor = 0;
constexpr int32_t kAdvisorPictureSet = 1;

}  // namespace

Reswind::Reswind(Window* window) : ScreenController(window), player_(GetLocalPlayer()) {
    research_ = player_ != nullptr ? player_->GetResearchMan() : nullptr;
    playerIndex_ = player_ != nullptr ? player_->GetIndex() : -1;
}

Reswind::~Reswind() {
    // Closing with no game left (the game ended under the window) sends nothing. The player is
    // found again by index: the remembered pointers may belong to a game that is gone.
    player* local = GetLocalPlayer();
    if (local == nullptr || local->GetIndex() != playerIndex_ || local->GetResearchMan() == nullptr) return;
    local->GetResearchMan()->RebalanceAllocation();
}

void Reswind::Start() {
    if (player_ == nullptr || research_ == nullptr) throw Exception("no local player");
    list_ = &RequireControl<Darklist>(kList);
    picture_ = &RequireControl<TechPicturePane>(kPicture);
    description_ = &RequireControl<Stxtpane>(kDescription);
    capabilities_ = &RequireControl<Techcap>(kCapabilities);
    ListenTo(kList);
    ListenToLocalPlayer();
    for (int32_t id = kFieldButton; id <= kKnownButton; ++id) ListenTo(id);
    for (int32_t field = 0; field < kFields; ++field) {
        ListenTo(kFirstSlot + field);
        Slider& slider = RequireControl<Slider>(kFirstSlider + field);
        slider.SetMessageId(kFirstSlider + field);
        slider.SetMinimum(0);
        slider.SetMaximum(ResearchMan::kFullAllocation);
        ListenTo(kFirstSlider + field);
    }
    ListenTo(kTitle);

    RequireControl<PersonelPane>(kAdvisor).Set(kResearchAdvisor, -1, kAdvisorPictureSet);
    ResetSliders();
    for (int32_t field = 0; field < kFields; ++field) {
        RequireControl<Resslot>(kFirstSlot + field).SetProject(&research_->GetProject(field));
    }
    fromSlot_ = false;
    chosenSlot_ = -1;
    const ScreenSettings& settings = player_->GetScreenSettings();
    field_ = std::clamp(settings.GetResearchField(), 0, kFields - 1);
    listMode_ = settings.GetResearchListMode() == 1 ? 1 : 0;
    RequireControl<Button>(kKnownButton).SetPressed(listMode_ == 1);
    RequireControl<Button>(kAvailableButton).SetPressed(listMode_ == 0);
    DarkTitle& title = RequireControl<DarkTitle>(kTitle);
    const int32_t column = settings.GetResearchSortColumn();
    if (column >= 0 && column < static_cast<int32_t>(title.GetColumns().size())) title.SelectColumn(column);
    RebuildList();
    PressFieldButtons();
    ShowMoney();
    ready_ = true;
}

void Reswind::PressFieldButtons() {
    for (int32_t field = 0; field < kFields; ++field) {
        Button& button = RequireControl<Button>(kFieldButton + field);
        button.SetPressed(field == field_);
        button.Refresh();
    }
}

void Reswind::ResetSliders() {
    for (int32_t field = 0; field < kFields; ++field) {
        Slider& slider = RequireControl<Slider>(kFirstSlider + field);
        slider.SetValue(research_->GetAllocation(field));
    }
    SetSliderLimits();
}

void Reswind::SetSliderLimits() {
    int32_t sum = 0;
    for (int32_t field = 0; field < kFields; ++field) sum += RequireControl<Slider>(kFirstSlider + field).GetValue();
    if (sum > ResearchMan::kFullAllocation) ReportAssertion("Reswind", __LINE__);
    const int32_t free = std::max(0, ResearchMan::kFullAllocation - sum);
    // No slider can take more than the percent the others leave free.
    for (int32_t field = 0; field < kFields; ++field) {
        Slider& slider = RequireControl<Slider>(kFirstSlider + field);
        slider.SetLimit(slider.GetValue() + free);
    }
}

void Reswind::SetAllocation(int32_t field, int32_t value) {
    if (!ready_) return;
    SetSliderLimits();
    RequireControl<Slider>(kFirstSlider + field).Refresh();
    research_->SendSetAllocation(field, value);
}

void Reswind::RebuildList() {
    ListItem* selected = list_->GetSelected();
    const int32_t remembered = selected != nullptr ? selected->GetTechId() : -1;
    list_->RemoveAll();
    const int32_t count = ResearchMan::CountTechnologies();
    for (int32_t number = 1; number <= count; ++number) {
        const Tech* tech = ResearchMan::FindTech(number);
        if (tech == nullptr) {
            ReportAssertion("Reswind", __LINE__);
            continue;
        }
        if (tech->GetField() != field_) continue;
        const bool shown = listMode_ == 1 ? research_->IsTechKnown(number) : research_->IsTechAvailable(number);
        if (shown) list_->AddItem(new ResearchItem(kResearchKey, number, player_->GetIndex()), false);
    }
    list_->Update();
    list_->DeselectAll();
    bool found = false;
    if (remembered != -1) {
        for (ListItem* row = list_->GetFirst(); row != nullptr; row = row->GetNext()) {
            if (row->GetTechId() == remembered && row->IsSelectable()) {
                row->SetSelected(true);
                found = true;
            }
        }
    }
    if (!found) list_->SelectFirstSelectable();
    list_->Refresh();
    if (!found && list_->GetSelected() == nullptr) ShowTech(-1);
}

void Reswind::SetField(int32_t field) {
    if (field == field_ || field < 0 || field >= kFields) return;
    field_ = field;
    player_->GetScreenSettings().SetResearchField(field);
    PressFieldButtons();
    RebuildList();
}

void Reswind::SetListMode(int32_t mode) {
    listMode_ = mode;
    player_->GetScreenSettings().SetResearchListMode(mode);
    Button& known = RequireControl<Button>(kKnownButton);
    Button& available = RequireControl<Button>(kAvailableButton);
    known.SetPressed(mode == 1);
    available.SetPressed(mode == 0);
    known.Refresh();
    available.Refresh();
    RebuildList();
}

void Reswind::StartResearch(ListItem* row) {
    if (row == nullptr || player_->IsEliminated()) return;
    const int32_t tech = row->GetTechId();
    if (!research_->IsTechAvailable(tech) || research_->IsResearching(tech)) return;
    if (research_->GetProject(field_).IsActive()) research_->SendStopProject(field_);
    research_->SendStartProject(tech, field_);
    ShowMoney();
    chosenSlot_ = kFirstSlot + field_;
}

void Reswind::ShowTech(int32_t tech) {
    shownTech_ = tech;
    if (tech == -1) {
        // An empty list shows no technology.
        picture_->SetTech(TechPicturePane::kNothing, 0);
        picture_->Refresh();
        capabilities_->SetTech(0);
        capabilities_->Refresh();
        description_->SetText(StringC());
        description_->Refresh();
        for (int32_t id : {kNameLabel, kStateLabel}) {
            TextLabel& label = RequireControl<TextLabel>(id);
            label.SetText(StringC());
            label.Refresh();
        }
        return;
    }
    if (fromSlot_) {
        if (const Tech* found = ResearchMan::FindTech(tech)) SetField(found->GetField());
        list_->DeselectAll();
        list_->SelectRowByObject(tech);
        list_->Refresh();
        fromSlot_ = false;
        shownTech_ = tech;
    }
    picture_->SetTech(TechPicturePane::kTech, tech);
    picture_->Refresh();
    int16_t number = static_cast<int16_t>(tech);
    capabilities_->OnCommand(Techcap::kShowTech, &number);
    ShowTechText(tech);
}

void Reswind::ShowTechText(int32_t tech) {
    const Tech* found = ResearchMan::FindTech(tech);
    if (found == nullptr) {
        ReportAssertion("Reswind", __LINE__);
        return;
    }
    description_->SetText(controls::ListStringNamedByData(found->GetTextListId(), 1));
    description_->Refresh();
    TextLabel& name = RequireControl<TextLabel>(kNameLabel);
    name.SetText(controls::ListStringNamedByData(found->GetTextListId(), 0));
    name.Refresh();
    StringC state;
    const Research* project = nullptr;
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount && project == nullptr; ++slot) {
        if (research_->GetProject(slot).GetTechId() == tech) project = &research_->GetProject(slot);
    }
    if (project != nullptr) {
        const int32_t cost = project->GetCost();
        state = StringC(CommaNumber(std::clamp(project->GetPoints(), 0, std::max(0, cost))));
        state.AppendString(rows::ListText(kStateTexts, 2));
        state.AppendNumber(CommaNumber(cost));
    } else if (research_->IsTechKnown(tech)) {
        state = rows::ListText(kStateTexts, 0);
    } else {
        state = rows::ListText(kStateTexts, 1);
        state.AppendNumber(CommaNumber(static_cast<int32_t>(found->ResearchCost(*player_->GetRace()))));
    }
    TextLabel& label = RequireControl<TextLabel>(kStateLabel);
    label.SetText(state);
    label.Refresh();
}

void Reswind::ShowMoney() {
    TextLabel& funds = RequireControl<TextLabel>(kFundsLabel);
    StringC text = rows::ListText(kMoneyTexts, 0);
    text.AppendNumber(CommaNumber(static_cast<int32_t>(player_->GetFunds(player::kResearchFunds) * 10)));
    funds.SetText(text);
    funds.Refresh();
    TextLabel& total = RequireControl<TextLabel>(kTotalLabel);
    total.SetText(rows::Percent(research_->GetTotalAllocation()));
    total.Refresh();
}

void Reswind::SelectSlot(int32_t slotId) {
    chosenSlot_ = slotId;
    for (int32_t field = 0; field < kFields; ++field) {
        Resslot& slot = RequireControl<Resslot>(kFirstSlot + field);
        slot.SetSelected(kFirstSlot + field == slotId);
        slot.Refresh();
    }
}

void Reswind::OnCommand(int32_t message, void* data) {
    if (research_ == nullptr) return;
    if (message >= kFieldButton && message < kFieldButton + kFields) {
        SetField(message - kFieldButton);
        PressFieldButtons();
        return;
    }
    if (message >= kFirstSlider && message < kFirstSlider + kFields) {
        if (data != nullptr) SetAllocation(message - kFirstSlider, *static_cast<int32_t*>(data));
        return;
    }
    if (message >= kFirstSlot && message < kFirstSlot + kFields) {
        SelectSlot(message);
        return;
    }
    // Only these notices carry a slot; others (the message bar's fold, a byte) carry less.
    const bool carriesSlot = message == Resslot::kSlotClicked || message == player::kProjectStarted ||
                             message == player::kResearchProgress || message == player::kTechAcquired;
    const int32_t slot = carriesSlot && data != nullptr ? *static_cast<int32_t*>(data) : -1;
    switch (message) {
    case kStartButton:
        StartResearch(list_->GetSelected());
        break;
    case kListDoubleClick:
        StartResearch(static_cast<ListItem*>(data));
        break;
    case kAdvisorButton:
        if (player_->IsEliminated()) break;
        if (auto* report = dynamic_cast<AdvisorReportDlg*>(ScreenHost::Get()->OpenDialog(DialogKind::AdvisorReport))) {
            report->SetAdvisor(player_->FindPersonelByType(kResearchAdvisor), kResearchAdvisor);
        } else {
            ReportAssertion("Reswind", __LINE__);
        }
        break;
    case kAvailableButton:
        SetListMode(0);
        break;
    case kKnownButton:
        SetListMode(1);
        break;
    case kList:
        if (data == nullptr) break;
        fromSlot_ = false;
        ShowTech(static_cast<ListItem*>(data)->GetTechId());
        break;
    case Resslot::kSlotClicked:
        fromSlot_ = true;
        list_->DeselectAll();
        list_->Refresh();
        ShowTech(slot);
        break;
    case controls::kSortColumnChosen:
        player_->GetScreenSettings().SetResearchSortColumn(RequireControl<DarkTitle>(kTitle).GetSelectedColumn());
        break;
    case player::kProjectStarted:
        if (slot >= 0 && slot < kFields) RequireControl<Resslot>(kFirstSlot + slot).Refresh();
        RebuildList();
        break;
    case player::kResearchProgress:
        if (slot >= 0 && slot < kFields) {
            RequireControl<Resslot>(kFirstSlot + slot).Refresh();
            const int32_t tech = research_->GetProject(slot).GetTechId();
            // Whenever the detail pane shows that project, however it was chosen (the slot, the
            // list, the screen opening on it): its points move with the slot's bar. Another
            // technology's texts stay as they are.
            if (tech != Research::kNoTech && tech == shownTech_) ShowTechText(tech);
        }
        ShowMoney();
        break;
    case player::kTechAcquired:
        RebuildList();
        if (slot >= 0 && slot < kFields) RequireControl<Resslot>(kFirstSlot + slot).Refresh();
        break;
    case player::kAllocationChanged:
        ResetSliders();
        for (int32_t field = 0; field < kFields; ++field) RequireControl<Slider>(kFirstSlider + field).Refresh();
        ShowMoney();
        break;
    case player::kEconomyUpdated:
        ShowMoney();
        break;
    default:
        break;
    }
}
