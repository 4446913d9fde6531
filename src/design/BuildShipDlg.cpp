// The build-ship dialog.
#include "design/BuildShipDlg.h"

#include "design/ShipBuildPane.h"
#include "design/ShipDesWin.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Exception.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/PacketStream.h"
#include "screens/RowLookups.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/TextLabel.h"
#include "universe/Planet.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{13700, 6, "build-ship dialog: captions"};

const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;

// Acts on a change alone, so a control already in the wanted state is not redrawn. Whatever state
// is not kPaneOff counts as enabled.
void SetEnabled(Pane& control, bool enabled) {
    if ((control.GetEnabledState() != kPaneOff) == enabled) return;
    control.Enable(enabled);
    control.Refresh();
}

}  // namespace

BuildShipDlg::BuildShipDlg(Window* window) : ScreenController(window), player_(GetLocalPlayer()) {}

// pane_ has to be set before StepDesign, ShowTexts and UpdateButtons, which use it unchecked. The
// last two read player_ unchecked as well, so a missing local player throws first.
void BuildShipDlg::Start() {
    if (player_ == nullptr) throw Exception("no local player");
    pane_ = &RequireControl<ShipBuildPane>(kPane);
    for (int32_t id : {kName, kBalance, kCost}) RequireControl<TextLabel>(id);
    // Counts through the ids 13701 to 13705, so a button outside that run would not be listened
    // to.
    for (int32_t id = kPrevious; id <= kClose; ++id) ListenTo(id);
    ListenToLocalPlayer();
    StepDesign(0);
    ShowTexts();
    UpdateButtons();
}

// The sum goes to SetDesign unbounded: from index 0 a step of -1 asks for -1, and the pane decides
// what it shows.
void BuildShipDlg::StepDesign(int32_t step) {
    pane_->SetDesign(pane_->GetDesignIndex() + step);
    pane_->Refresh();
}

// With no design on show the name is blank and the price is left with its leading text alone.
void BuildShipDlg::ShowTexts() {
    StringC name;
    StringC cost;
    if (const Ship* design = pane_->GetShownDesign()) {
        name = design->GetName();
        cost = StringC(CommaNumber(static_cast<int32_t>(design->GetCost())));
    }
    auto show = [this](int32_t id, const StringC& text) {
        TextLabel& label = RequireControl<TextLabel>(id);
        label.SetText(text);
        label.Refresh();
    };
    show(kName, name);
    StringC balance = rows::ListText(kMoneyTexts, 0);
    balance.AppendNumber(CommaNumber(static_cast<int32_t>(player_->GetNetIncome())));
    show(kBalance, balance);
    StringC price = rows::ListText(kMoneyTexts, 0);
    price.AppendString(cost);
    show(kCost, price);
}

void BuildShipDlg::UpdateButtons() {
    const bool shown = pane_->GetShownDesign() != nullptr;
    for (int32_t id : {kBuild, kNext, kPrevious}) SetEnabled(RequireControl<Button>(id), shown);
    // An eliminated player may still page through designs but not delete one; AskToDelete tests
    // the same again.
    SetEnabled(RequireControl<Button>(kDelete), shown && !player_->IsEliminated());
}

// Each test that fails returns false with nothing sent, and OnCommand then leaves the dialog open.
// The planet is looked up at the click, since the selection may have changed.
bool BuildShipDlg::Build() {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    if (selected == nullptr || !selected->IsPlanet()) return false;
    // The cast is valid because IsPlanet was tested above.
    const Pcontrol* colony = rows::ColonyOf(*static_cast<Planet*>(selected));
    if (colony == nullptr || colony->GetOwner() != player_) return false;
    const Installation* yard = colony->FindShipyard();
    if (yard == nullptr) return false;
    // The selection may have moved to a yard at work since the dialog opened: a new order
    // would scrap the ship on its slip, which the universe screen never offers either.
    if (yard->GetShipUnderConstruction() != nullptr || colony->FindUnfinishedInstallation() != nullptr) return false;
    if (pane_->GetShownDesign() == nullptr) return false;
    // The order names the planet by its id and the design by its slot; nothing is built here.
    SendPacket(P_ItemBuild(player_->GetIndex(), selected->GetId(), pane_->GetDesignIndex(), ItemBuildMan::kBuildShip,
                           P_ItemBuild::kStartBuild, 0, StringC()));
    return true;
}

void BuildShipDlg::AskToDelete() {
    if (player_->IsEliminated() || pane_->GetShownDesign() == nullptr) return;
    // Taken now and captured by value: this dialog has closed when an answer comes, so the
    // callbacks must not use its members.
    const int32_t slot = pane_->GetDesignIndex();
    auto question = ShipDesWin::DeleteQuestion(*player_, slot, RequireControl<Button>(kDelete).GetFrameRect());
    if (!question) return;
    question->kept = [slot] { Reopen(slot); };
    // The question's own action moves into the new callback before that replaces it. It runs
    // first, so Reopen looks for a design from this slot after the deletion was asked for.
    question->confirmed = [deleted = std::move(question->confirmed), slot] {
        deleted();
        Reopen(slot);
    };
    // Asking closed this dialog even when the question could not open.
    if (!ConfirmDlg::Ask(std::move(*question))) Reopen(slot);
}

// Static, as the dialog that asked has closed; it works on the new one the host opens, and does
// nothing if none opens.
void BuildShipDlg::Reopen(int32_t slot) {
    ScreenHost* app = ScreenHost::Get();
    auto* dialog = app != nullptr ? dynamic_cast<BuildShipDlg*>(app->OpenDialog(DialogKind::BuildShip)) : nullptr;
    if (dialog == nullptr) return;
    dialog->pane_->ShowFrom(slot);
    dialog->pane_->Refresh();
    // Start filled these for the design it showed first, so they are done again for the one
    // ShowFrom chose.
    dialog->ShowTexts();
    dialog->UpdateButtons();
}

void BuildShipDlg::OnCommand(int32_t message, void* /*data*/) {
    if (player_ == nullptr || pane_ == nullptr) return;
    switch (message) {
    case kPrevious:
        StepDesign(-1);
        ShowTexts();
        break;
    case kNext:
        StepDesign(1);
        ShowTexts();
        break;
    case player::kDesignRemoved:
    case player::kDesignAdded:
    case player::kDesignChanged:
        // The shown design deleted: the next one takes its place. Another design deleted leaves
        // the one on show; one finished while none was on show is offered.
        if (pane_->GetShownDesign() == nullptr) StepDesign(1);
        ShowTexts();
        break;
    case player::kEconomyUpdated:
        ShowTexts();
        break;
    case kBuild:
        if (Build()) {
            // Returns past the UpdateButtons below, which would work on a closed dialog.
            ScreenHost::Get()->CloseDialog();
            return;
        }
        break;
    case kDelete:
        // This dialog has closed: the question or the dialog opened anew stands in its place.
        AskToDelete();
        return;
    case kClose:
        ScreenHost::Get()->CloseDialog();
        return;
    default:
        break;
    }
    UpdateButtons();
}
