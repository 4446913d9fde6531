// The trade dialog.
#include "screens/TradeItemsDlg.h"

#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/Techres.h"
#include "game/Game.h"
#include "game/P_TradePkg.h"
#include "game/PacketStream.h"
#include "screens/RowLookups.h"
#include "screens/TradeItem.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/StrSlidr.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "foundation/StringListId.h"

namespace {
// Builds a trade package in two panels and sends it as a proposal. The package panel lists both
// sides; its add buttons open the chooser for one side, recorded in editingProposer_, which
// decides whose things are offered as candidates and which half of package_ is changed. Additions
// go straight into package_, but the package lists and the propose button catch up only when the
// done button calls RefreshSide for both sides. Removing works on the package panel and refreshes
// its side at once. Propose stamps both player indices into the package, sends it and closes the
// dialog.
const StringListId kCaptions{41000, 14, "TradeItemsDlg: captions"};
constexpr int32_t kTitleEntry = 0;
}  // namespace

// Looks the player up again on each call, so callers must handle null; an index of -1 means no
// partner was set.
const player* TradeItemsDlg::GetPartner() const { return partner_ >= 0 ? GetPlayer(partner_) : nullptr; }

void TradeItemsDlg::Start() {
    player_ = GetLocalPlayer();
    given_ = &RequireControl<Darklist>(kGivenList);
    asked_ = &RequireControl<Darklist>(kAskedList);
    candidates_ = &RequireControl<Darklist>(kCandidates);
    // Called only for its check that the slider exists; the reference is not kept.
    RequireControl<StrSlidr>(kMoney);
    // The loops rely on consecutive ids: 41201 to 41206 here and 41301 to 41307 next. A button
    // given an id outside these runs needs its own ListenTo.
    for (int32_t id = kProposeButton; id <= kRemoveAskedButton; ++id) ListenTo(id);
    for (int32_t id = kDoneButton; id <= kMoneyCategory; ++id) ListenTo(id);
    // panel_ still has its initial kPackagePanel here, so OnCommand drops the slider value that
    // arrives as listening starts and the package keeps its own amount.
    ListenTo(kMoney);
    ListenTo(kGivenList);
    ListenTo(kAskedList);
    ListenTo(kCandidates);
    editingProposer_ = false;
    ShowPanel(kPackagePanel);
    // Opened without a partner named, it trades with the first player met, else the first other
    // player in the game.
    player* partner = nullptr;
    // The first player still in the game is kept as a fallback while the search goes on for one in
    // contact. With the local player at 0, no contact with 1 and contact with 2, partner is first
    // 1, then 2, and the loop stops. Without a local player the loop does not run and partner
    // stays null.
    for (int32_t index = 0; player_ != nullptr && index < player::kMaxPlayers; ++index) {
        player* other = GetPlayer(index);
        if (other == nullptr || other == player_ || other->IsEliminated()) continue;
        if (partner == nullptr) partner = other;
        if (player_->TreatyLevelWith(index) != TreatyRecord::kNoContact) {
            partner = other;
            break;
        }
    }
    SetPartner(partner);
    UpdateProposeButton();
}

// Keeps the index, not the pointer. Null stores -1 and leaves the title with its caption alone; a
// missing title label is tolerated.
void TradeItemsDlg::SetPartner(player* partner) {
    partner_ = partner != nullptr ? partner->GetIndex() : -1;
    if (auto* title = FindControl<TextLabel>(kTitle)) {
        StringC text = rows::ListText(kCaptions, kTitleEntry);
        if (partner != nullptr) text.AppendString(partner->GetName());
        title->SetText(text);
        title->Refresh();
    }
}

void TradeItemsDlg::ShowPanel(int32_t panel) {
    panel_ = panel;
    for (int32_t id : {kPackagePanel, kChooserPanel}) {
        Pane& pane = RequireControl<Pane>(id);
        pane.Show(id == panel);
        pane.Enable(id == panel);
    }
    // Refreshing waits for a second pass, when both panels already have their final state, so
    // neither is redrawn while the other still has its old one.
    for (int32_t id : {kPackagePanel, kChooserPanel}) RequireControl<Pane>(id).Refresh();
}

void TradeItemsDlg::OpenChooser(bool proposerSide) {
    // Set before the rest because FillCandidates and SetMoney read it to pick the side.
    editingProposer_ = proposerSide;
    ShowPanel(kChooserPanel);
    ChooseCategory(kShipsCategory);
    FillCandidates();
    auto& money = RequireControl<StrSlidr>(kMoney);
    // The slider is shared by both sides, so it has to be loaded with this side's amount each time
    // the chooser opens.
    money.SetValue(proposerSide ? package_.GetOfferedMoney() : package_.GetRequestedMoney());
    money.Refresh();
}

// Makes the five category buttons act as one choice: exactly the button whose id matches stays
// pressed. The range test needs the ids to stay consecutive, 41303 to 41307; an id outside is
// reported and category_ keeps its value. Callers follow with FillCandidates so that the list
// matches the new category.
void TradeItemsDlg::ChooseCategory(int32_t category) {
    if (category < kShipsCategory || category > kMoneyCategory) {
        ReportAssertion("TradeItemsDlg", __LINE__);
        return;
    }
    category_ = category;
    for (int32_t id = kShipsCategory; id <= kMoneyCategory; ++id) {
        auto& button = RequireControl<Button>(id);
        button.SetPressed(id == category);
        button.Refresh();
    }
    auto& money = RequireControl<StrSlidr>(kMoney);
    // The amount can be changed only while the money category is chosen.
    money.Enable(category == kMoneyCategory);
    money.Refresh();
}

// Candidates come from the side being edited: the local player's things when giving, the partner's
// when asking. Without an owner the list is just emptied.
void TradeItemsDlg::FillCandidates() {
    candidates_->RemoveAll();
    const player* owner = editingProposer_ ? player_ : GetPartner();
    if (owner != nullptr) {
        switch (category_) {
        case kShipsCategory:
            // Ships hang under fleets, so every fleet of the owner is walked and every ship in it
            // becomes a row.
            for (const Fleet* fleet = owner->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
                for (const Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
                    candidates_->AddItem(new TradeItem(TradeItem::kShip, ship->GetId()), false);
                }
            }
            break;
        case kPlanetsCategory:
            for (const Pcontrol* colony = owner->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
                candidates_->AddItem(new TradeItem(TradeItem::kPlanet, colony->GetPlanetId()), false);
            }
            break;
        case kTechsCategory: {
            const ResearchMan* research = owner->GetResearchMan();
            // Technology ids start at 1 and CountTechs() itself is included: with 40 technologies,
            // 1 to 40 are tried. Without a research record there are no rows.
            for (int32_t tech = 1; research != nullptr && tech <= CountTechs(); ++tech) {
                if (research->IsTechKnown(tech)) candidates_->AddItem(new TradeItem(TradeItem::kTechnology, tech), false);
            }
            break;
        }
        case kChartsCategory:
            candidates_->AddItem(new TradeItem(TradeItem::kCharts, -1), false);
            break;
        // Money lands here and leaves the list empty, as its amount comes from the slider.
        default:
            break;
        }
    }
    candidates_->Update();
    candidates_->SelectFirstSelectable();
    candidates_->Refresh();
}

// Trusts category_ for the row's kind, which holds because each change of category is followed by
// FillCandidates. In the money category the list has no rows, so this returns early. One row is
// added per call, and the chooser stays open for more.
void TradeItemsDlg::AddSelectedCandidate() {
    const auto* row = dynamic_cast<const TradeItem*>(candidates_->GetNextSelected(nullptr));
    if (row == nullptr) return;
    const int32_t value = row->GetValue();
    switch (category_) {
    case kShipsCategory:
        editingProposer_ ? package_.AddOfferedShip(value) : package_.AddRequestedShip(value);
        break;
    case kPlanetsCategory:
        editingProposer_ ? package_.AddOfferedPlanet(value) : package_.AddRequestedPlanet(value);
        break;
    case kTechsCategory:
        editingProposer_ ? package_.AddOfferedTech(value) : package_.AddRequestedTech(value);
        break;
    case kChartsCategory:
        editingProposer_ ? package_.SetOfferingCharts(true) : package_.SetRequestingCharts(true);
        break;
    default:
        break;
    }
}

// Goes by the row's own kind, not category_, because a package list mixes all kinds. Money and
// charts are single values, so removing them means setting 0 or false. The caller must then call
// RefreshSide, since the list still shows the old row.
void TradeItemsDlg::RemoveSelected(bool proposerSide) {
    Darklist* list = proposerSide ? given_ : asked_;
    const auto* row = dynamic_cast<const TradeItem*>(list->GetNextSelected(nullptr));
    if (row == nullptr) return;
    const int32_t value = row->GetValue();
    switch (row->GetKind()) {
    case TradeItem::kPlanet:
        proposerSide ? package_.RemoveOfferedPlanet(value) : package_.RemoveRequestedPlanet(value);
        break;
    case TradeItem::kShip:
        proposerSide ? package_.RemoveOfferedShip(value) : package_.RemoveRequestedShip(value);
        break;
    case TradeItem::kMoney:
        proposerSide ? package_.SetOfferedMoney(0) : package_.SetRequestedMoney(0);
        break;
    case TradeItem::kCharts:
        proposerSide ? package_.SetOfferingCharts(false) : package_.SetRequestingCharts(false);
        break;
    case TradeItem::kTechnology:
        proposerSide ? package_.RemoveOfferedTech(value) : package_.RemoveRequestedTech(value);
        break;
    default:
        ReportAssertion("TradeItemsDlg", __LINE__);
        break;
    }
}

// Rebuilds the list from package_, which is the only source of its rows, and updates the propose
// button because the change may have emptied or filled the package.
void TradeItemsDlg::RefreshSide(bool proposerSide) {
    Darklist* list = proposerSide ? given_ : asked_;
    list->RemoveAll();
    TradeItem::AddSide(*list, package_, proposerSide);
    list->Update();
    list->SelectFirstSelectable();
    list->Refresh();
    UpdateProposeButton();
}

// Both sides are checked together, so a package that only gives or only asks is not empty and can
// be proposed.
bool TradeItemsDlg::IsEmptyPackage() const {
    const TradePkg& p = package_;
    for (const auto* list : {&p.GetOfferedPlanets(), &p.GetOfferedTechs(), &p.GetOfferedShips(), &p.GetRequestedPlanets(),
                             &p.GetRequestedTechs(), &p.GetRequestedShips()}) {
        if (list->GetCount() > 0) return false;
    }
    return !p.IsOfferingCharts() && !p.IsRequestingCharts() && p.GetOfferedMoney() == 0 && p.GetRequestedMoney() == 0;
}

void TradeItemsDlg::UpdateProposeButton() {
    // A package of nothing for nothing is no trade to propose.
    auto& button = RequireControl<Button>(kProposeButton);
    button.Enable(!IsEmptyPackage());
    button.Refresh();
}

// Replaces the side's amount; moving the slider from 100 to 150 leaves 150, not 250.
void TradeItemsDlg::SetMoney(int32_t money) {
    editingProposer_ ? package_.SetOfferedMoney(money) : package_.SetRequestedMoney(money);
}

// Checks everything again when pressed, as the partner is looked up by index and may be null by
// now. The indices must be in package_ before the packet is made from it.
void TradeItemsDlg::Propose() {
    const player* partner = GetPartner();
    if (player_ == nullptr || partner == nullptr || IsEmptyPackage()) return;
    package_.SetProposer(player_->GetIndex());
    package_.SetPartner(partner->GetIndex());
    const P_TradePkg proposal(package_, P_TradePkg::kPropose);
    SendPacket(proposal);
    ScreenHost::Get()->CloseDialog();
}

void TradeItemsDlg::OnCommand(int32_t message, void* data) {
    switch (message) {
    case kProposeButton:
        Propose();
        break;
    case kCancelButton:
        ScreenHost::Get()->CloseDialog();
        break;
    case kAddGivenButton:
        OpenChooser(true);
        break;
    case kRemoveGivenButton:
        RemoveSelected(true);
        RefreshSide(true);
        break;
    case kAddAskedButton:
        OpenChooser(false);
        break;
    case kRemoveAskedButton:
        RemoveSelected(false);
        RefreshSide(false);
        break;
    case kDoneButton:
        ShowPanel(kPackagePanel);
        RefreshSide(true);
        RefreshSide(false);
        break;
    case kAddButton:
        AddSelectedCandidate();
        break;
    case kShipsCategory:
    case kPlanetsCategory:
    case kTechsCategory:
    case kChartsCategory:
    case kMoneyCategory:
        ChooseCategory(message);
        FillCandidates();
        break;
    case kMoney:
        // The value message carries the slider's value; it is heard at once when listening starts.
        if (data != nullptr && panel_ == kChooserPanel) SetMoney(*static_cast<int32_t*>(data));
        break;
    default:
        break;
    }
}
