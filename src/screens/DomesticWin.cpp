// The domestic screen.
#include "screens/DomesticWin.h"

#include "empire/Pcontrol.h"
#include "empire/ScreenSettings.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_PlayerChange.h"
#include "game/PacketStream.h"
#include "screens/MessageBar.h"
#include "screens/Overview.h"
#include "screens/PersonelPane.h"
#include "screens/PlanetEconomyItem.h"
#include "screens/RefreshBelowBar.h"
#include "screens/RowLookups.h"
#include "screens/SurfaceWin.h"
#include "screens/ScreenHost.h"
#include "ui/Arwbtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ControlEvents.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{17000, 18, "domestic screen: captions"};
const StringListId kSortCaptions{17001, 11, "domestic screen: sort captions of the planet strip"};

const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
constexpr int32_t kEconomyAdvisor = 2;
constexpr int32_t kAdvisorPictureSet = 2;
constexpr int32_t kTreasuryAccount = 0;

// Only a change is drawn, so repeated notices redraw nothing.
void SetEnabled(Pane& control, bool enabled) {
    // Any state other than kPaneOff counts as enabled here.
    if ((control.GetEnabledState() != kPaneOff) == enabled) return;
    control.Enable(enabled);
    control.Refresh();
}

// An equal value leaves the control untouched, so the update methods can run after any event
// without needless redraws.
void SetValue(ValueControl& control, int32_t value) {
    if (control.GetValue() == value) return;
    control.SetValue(value);
    control.Refresh();
}

}  // namespace

// The player may still be null at this point; Start refuses to go on without one.
DomesticWin::DomesticWin(Window* window) : ScreenController(window), player_(GetLocalPlayer()) {}

// Works from its arguments alone. With only filters 0 and 4 on, a planet of habitability 2 without
// an own colony is listed, and the same planet with one is not. If the three habitability filters
// are all off, or both ownership filters are, the result is empty.
std::vector<int32_t> DomesticWin::ListedPlanets(const Filters& filters, const std::vector<SectorFacts>& galaxy) {
    std::vector<int32_t> listed;
    for (const SectorFacts& sector : galaxy) {
        if (!sector.explored) continue;
        for (const PlanetFacts& planet : sector.planets) {
            if (planet.atmosphere == Planet::kGiantAtmosphere) continue;
            // The filters run opposite to the habitability values: filter 0 takes value 2, filter
            // 1 takes 1 and filter 2 takes 0.
            const bool habitable = (filters[0] && planet.habitability == 2) || (filters[1] && planet.habitability == 1) ||
                                   (filters[2] && planet.habitability == 0);
            const bool owned = (filters[3] && planet.ownColony) || (filters[4] && !planet.ownColony);
            if (habitable && owned) listed.push_back(planet.id);
        }
    }
    return listed;
}

// An unexplored sector still gets an entry, but with no planets, so nothing about its contents
// reaches the caller.
std::vector<DomesticWin::SectorFacts> DomesticWin::Survey(const Universe& universe, const player& viewer) {
    std::vector<SectorFacts> galaxy;
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        const Sector* sector = universe.GetSector(i);
        if (sector == nullptr) continue;
        SectorFacts facts{sector->IsExploredBy(viewer.GetIndex()), {}};
        // The explored flag is part of the loop condition, so the planets of an unexplored sector
        // are never visited.
        for (Planet* planet = sector->GetFirstPlanet(); facts.explored && planet != nullptr; planet = planet->GetNext()) {
            // No colony and another player's colony both give false for ownColony, which is why
            // filter 4 lists the two together.
            const Pcontrol* colony = rows::ColonyOf(*planet);
            facts.planets.push_back({planet->GetId(), planet->GetAtmosphere(), viewer.GetHabitability(*planet),
                                     colony != nullptr && colony->GetOwner() == &viewer});
        }
        galaxy.push_back(std::move(facts));
    }
    return galaxy;
}

void DomesticWin::Start() {
    // The rest of the screen's setup uses player_ unchecked, so a missing player has to stop it
    // here.
    if (player_ == nullptr) throw Exception("no local player");
    list_ = &RequireControl<Darklist>(kList);
    map_ = &RequireControl<Overview>(kMap);
    // The ranges are set before UpdateRates puts the player's rates into the sliders.
    for (int32_t i = 0; i < kRates; ++i) {
        Slider& rate = RequireControl<Slider>(kFirstRate + i);
        rate.SetMessageId(kFirstRate + i);
        rate.SetMinimum(0);
        rate.SetMaximum(kRateMaximum);
        rate.SetLimit(kRateMaximum);
        RequireControl<TextLabel>(kFirstRateCost + i);
    }
    Arwbtn& funding = RequireControl<Arwbtn>(kFunding);
    funding.SetMessageId(kFunding);
    funding.SetMinimum(0);
    funding.SetMaximum(kFundingMaximum);
    // The card of the colony shows its funding; the spin control only moves it.
    funding.SetShowValue(false);
    for (int32_t id : {kColonyFunding, kIncome, kNetIncome, kTreasury, kUpkeep}) RequireControl<TextLabel>(id);
    // The controls take their first values before the screen listens to them, so setting these
    // cannot come back through OnCommand as an order. The strip is still unfilled, so the funding
    // is read again at the end of Start.
    UpdateRates();
    UpdateFunding();
    for (int32_t i = 0; i < kRates; ++i) ListenTo(kFirstRate + i);
    ListenTo(kFunding);
    ListenToLocalPlayer();
    // The map listens to the player itself, so this screen does not pass exploration or other
    // notices on to it.
    player_->AddListener(map_);
    for (int32_t i = 0; i < kFilters; ++i) ListenTo(kFirstFilter + i);
    for (int32_t id : {kAdvisorButton, kPreviousList, kNextList, kTitle, kList}) ListenTo(id);

    const ScreenSettings& settings = player_->GetScreenSettings();
    const Filters filters = ReadFilters();
    for (int32_t i = 0; i < kFilters; ++i) {
        Checkbox& box = RequireControl<Checkbox>(kFirstFilter + i);
        box.SetChecked(filters[static_cast<size_t>(i)]);
        box.Refresh();
    }
    RequireControl<PersonelPane>(kAdvisor).Set(kEconomyAdvisor, -1, kAdvisorPictureSet);
    DarkTitle& title = RequireControl<DarkTitle>(kTitle);
    const int32_t column = settings.GetDomesticSortColumn();
    // The stored column may not fit the title's columns; anything outside 0 to size - 1 falls back
    // to column 0.
    title.SelectColumn(column >= 0 && column < static_cast<int32_t>(title.GetColumns().size()) ? column : 0);
    // The strip comes first because the buttons and the funding value depend on which row it
    // selects.
    BuildStrip();
    UpdateButtons();
    UpdateFunding();
    UpdateLabels();
}

DomesticWin::Filters DomesticWin::ReadFilters() const {
    const ScreenSettings& s = player_->GetScreenSettings();
    return {s.GetDomesticFilter1() != 0, s.GetDomesticFilter2() != 0, s.GetDomesticFilter3() != 0,
            s.GetDomesticFilter4() != 0, s.GetDomesticFilter5() != 0};
}

// The default case takes filter 4 but would take any other number as well, so the caller must pass
// 0 to 4. OnCommand ensures this with its range test.
void DomesticWin::StoreFilter(int32_t filter, bool on) {
    ScreenSettings& s = player_->GetScreenSettings();
    const uint8_t value = on ? 1 : 0;
    switch (filter) {
    case 0:
        s.SetDomesticFilter1(value);
        break;
    case 1:
        s.SetDomesticFilter2(value);
        break;
    case 2:
        s.SetDomesticFilter3(value);
        break;
    case 3:
        s.SetDomesticFilter4(value);
        break;
    default:
        s.SetDomesticFilter5(value);
        break;
    }
}

// Rebuilds every row from the stored filters. The rows are new objects, so the selection is
// restored from the universe's selected object; if the filters leave that planet out, no row is
// selected. Callers follow with UpdateButtons and UpdateFunding to match the new selection.
void DomesticWin::BuildStrip() {
    list_->RemoveAll();
    Universe* universe = GetUniverse();
    if (universe != nullptr) {
        const UniverseObject* selected = universe->GetSelectedObject();
        for (int32_t id : ListedPlanets(ReadFilters(), Survey(*universe, *player_))) {
            auto* row = new PlanetEconomyItem(id);
            if (selected != nullptr && selected->GetId() == id) row->SetSelected(true);
            list_->AddItem(row, false);
        }
    }
    // One update after the loop covers the whole batch of rows, and also an empty strip.
    list_->Update();
    RefreshBelowBar(*list_);
}

// Goes from the selected row to its planet id, the planet, its colony and the colony's owner,
// giving null as soon as a step fails. The planet is looked up afresh each time because the row
// holds only an id. Another player's colony also gives null.
Pcontrol* DomesticWin::SelectedOwnColony() const {
    const auto* row = dynamic_cast<const PlanetEconomyItem*>(list_ != nullptr ? list_->GetSelected() : nullptr);
    const Planet* planet = row != nullptr ? rows::FindPlanet(row->GetPlanetId()) : nullptr;
    Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    return colony != nullptr && colony->GetOwner() == player_ ? colony : nullptr;
}

// The build list arrows and the funding control act on an own colony only, so they go on and off
// together with that selection.
void DomesticWin::UpdateButtons() {
    const bool own = SelectedOwnColony() != nullptr;
    for (int32_t id : {kPreviousList, kNextList, kFunding}) SetEnabled(RequireControl<Pane>(id), own);
}

void DomesticWin::UpdateRates() {
    for (int32_t i = 0; i < kRates; ++i) {
        SetValue(RequireControl<Slider>(kFirstRate + i), static_cast<int32_t>(player_->GetRate(i)));
    }
}

// With no own colony selected the control shows 0. The funding is cut to a whole number for it.
void DomesticWin::UpdateFunding() {
    const Pcontrol* colony = list_ != nullptr ? SelectedOwnColony() : nullptr;
    SetValue(RequireControl<Arwbtn>(kFunding), colony != nullptr ? static_cast<int32_t>(colony->GetFunding()) : 0);
}

// Each label gets the money list's first text followed by the amount. The cast drops the fraction
// towards zero, so 1234.9 shows as 1234 and -0.5 as 0.
void DomesticWin::UpdateLabels() {
    auto show = [this](int32_t id, double value) {
        StringC text = rows::ListText(kMoneyTexts, 0);
        text.AppendNumber(CommaNumber(static_cast<int32_t>(value)));
        TextLabel& label = RequireControl<TextLabel>(id);
        label.SetText(text);
        label.Refresh();
    };
    show(kIncome, player_->GetIncome() * 10.0);
    // A rate is a percentage of its upkeep base, and the bases are numbered one higher than the
    // rates. If rate 0 is 25 and base 1 is 400, the first cost label shows 100.
    for (int32_t i = 0; i < kRates; ++i) show(kFirstRateCost + i, player_->GetRate(i) / 100.0 * player_->GetUpkeepBase(i + 1));
    show(kNetIncome, player_->GetNetIncome());
    show(kTreasury, player_->GetFunds(kTreasuryAccount));
    show(kColonyFunding, player_->GetTotalFunding() * 20.0);
    show(kUpkeep, player_->GetUpkeep());
}

// The planet becomes the selected object even when no sector is found for it; in that case the
// current sector stays as it was.
void DomesticWin::SelectPlanet(Planet* planet) {
    Universe* universe = GetUniverse();
    if (universe == nullptr || planet == nullptr) return;
    if (Sector* sector = universe->FindSectorOf(planet)) universe->SetCurrentSector(sector);
    universe->SetSelectedObject(planet);
}

// The colony is looked up again at the click, so a step without an own colony selected does
// nothing.
void DomesticWin::StepList(int32_t step) {
    if (Pcontrol* colony = SelectedOwnColony()) SurfaceWin::OrderBuildListStep(*player_, *colony, step);
}

// Messages from the controls, the player and the message bar all arrive here. Filters and rates
// have runs of consecutive ids, so they are handled by range before the switch.
void DomesticWin::OnCommand(int32_t message, void* data) {
    if (player_ == nullptr || list_ == nullptr) return;
    if (message >= kFirstFilter && message < kFirstFilter + kFilters) {
        // The filter must be stored before the rebuild, because BuildStrip reads the filters back
        // from the settings and not from the checkboxes.
        StoreFilter(message - kFirstFilter, RequireControl<Checkbox>(message).IsChecked());
        BuildStrip();
        UpdateButtons();
        UpdateFunding();
        return;
    }
    if (message >= kFirstRate && message < kFirstRate + kRates) {
        const int32_t rate = message - kFirstRate;
        if (data != nullptr) {
            const int32_t value = *static_cast<int32_t*>(data);
            // The player's rate is cut to a whole number before the comparison: with a rate of
            // 33.7, a slider value of 33 sends nothing and 34 sends a packet.
            if (value != static_cast<int32_t>(player_->GetRate(rate))) {
                // The change kinds of the three rates follow each other from kResearchRate. The
                // player's own rate is not written here; the packet carries the decision.
                SendPacket(P_PlayerChange(player_->GetIndex(), P_PlayerChange::kResearchRate + rate, value,
                                          P_PlayerChange::kNoObject));
            }
        }
        return;
    }
    switch (message) {
    case player::kEconomyUpdated:
        RefreshBelowBar(*list_);
        UpdateLabels();
        break;
    // Sliders and funding are read back from the player and the colony, so they show the values in
    // force and not the ones last asked for.
    case player::kFundsShort:
        UpdateRates();
        UpdateFunding();
        break;
    // Each of these can change which planets pass the filters, through ownership or exploration,
    // so redrawing the existing cards would not be enough.
    case player::kColonyFounded:
    case player::kColonyLost:
    case player::kSectorExplored:
        BuildStrip();
        UpdateButtons();
        UpdateFunding();
        break;
    case player::kSettingsChanged:
    case player::kBuildOrder:
        // The cards show each colony's funding and build list.
        RefreshBelowBar(*list_);
        UpdateLabels();
        break;
    case controls::kSortColumnChosen:
        // The choice is kept in the player's settings, from which Start selects the column the
        // next time the screen opens.
        player_->GetScreenSettings().SetDomesticSortColumn(RequireControl<DarkTitle>(kTitle).GetSelectedColumn());
        break;
    case MessageBar::kFoldEvent:
        // The map and the turning planet of the selected card would draw over the unfolded list;
        // they rest until the bar folds.
        if (data != nullptr && map_ != nullptr) {
            // A nonzero byte means the bar has unfolded. Map and list are taken out and put back
            // as a pair.
            if (*static_cast<uint8_t*>(data) != 0) {
                map_->Unregister();
                list_->Unregister();
            } else {
                map_->Register();
                list_->Register();
            }
        }
        break;
    // The data may be null or another kind of row, and then no planet is selected. The funding and
    // the buttons are still updated, since the strip's selection may have changed.
    case kList:
        if (const auto* row = dynamic_cast<const PlanetEconomyItem*>(static_cast<ListItem*>(data))) {
            SelectPlanet(rows::FindPlanet(row->GetPlanetId()));
        }
        UpdateFunding();
        UpdateButtons();
        break;
    case kListDoubleClick:
        if (const auto* row = dynamic_cast<const PlanetEconomyItem*>(static_cast<ListItem*>(data))) {
            Planet* planet = rows::FindPlanet(row->GetPlanetId());
            if (planet == nullptr) break;
            // The planet is selected before the screen changes, so the planet screen opens with it
            // as the universe's selected object.
            SelectPlanet(planet);
            if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Planet, true);
        }
        break;
    case kAdvisorButton:
        // For an eliminated player the test stops before OpenDialog, so nothing opens and nothing
        // is reported. A report is made only when the dialog was asked for and could not be made.
        if (!player_->IsEliminated() && ScreenHost::Get()->OpenDialog(DialogKind::AdvisorReport) == nullptr) {
            ReportAssertion("DomesticWin", __LINE__);
        }
        break;
    case kPreviousList:
        StepList(-1);
        break;
    case kNextList:
        StepList(1);
        break;
    case kFunding:
        // The spin control tells its value at every release, changed or not: only a change is
        // an order.
        if (Pcontrol* colony = SelectedOwnColony(); colony != nullptr && data != nullptr) {
            // The value is read as a 32-bit integer straight from the control's message, within
            // the range of 0 to 100 set in Start.
            SurfaceWin::OrderFunding(*player_, *colony, *static_cast<int32_t*>(data));
        }
        break;
    default:
        break;
    }
}
