// The planet screen.
#include "screens/SurfaceWin.h"

#include <algorithm>

#include "empire/BuildList.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/P_PlayerChange.h"
#include "game/PacketStream.h"
#include "screens/ColonyBuildItem.h"
#include "screens/PlanetNameFit.h"
#include "screens/RowLookups.h"
#include "screens/SurfacePlanetPane.h"
#include "screens/MessageBar.h"
#include "screens/SurfaceView.h"
#include "draw/OrvLook.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/MastPane.h"
#include "ui/Pictpane.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Only a change is drawn, so repeated notices redraw nothing (the window may not be shown yet,
// so the pane's own state decides, not IsEnabled).
void SetEnabled(Pane& control, bool enabled) {
    if ((control.GetEnabledState() != kPaneOff) == enabled) return;
    control.Enable(enabled);
    control.Refresh();
}

// A control that can do nothing on the planet on show is not there at all: disabled, a slider
// and an arrow still look as if they would act.
void SetShown(Pane& control, bool shown) {
    // Goes through SetEnabled for the state, while visibility is set on every call, even when the
    // state is unchanged.
    SetEnabled(control, shown);
    control.Show(shown);
}

const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
// Sizes both arrays in ShowInstallations and the run of control ids from kFirstIcon, so all of
// them change together.
constexpr int32_t kIcons = 6;
// Palette of atmosphere 0; the others follow in order.
constexpr int32_t kSurfaceLook = 6;

}  // namespace

ViewCmnder* SurfaceWin::Make(int32_t) {
    // Asked before the window is opened, because Start throws when there is no planet to show.
    if (ChoosePlanet(GetLocalPlayer()) == nullptr) return nullptr;
    return Open<SurfaceWin>(kSpec);
}

SurfaceWin::SurfaceWin(Window* window) : ScreenController(window), player_(GetLocalPlayer()) {}

// Tries the selected object, then the first planet of the current sector that is not a gas giant,
// then the viewer's first colony. Null means that all three failed.
Planet* SurfaceWin::ChoosePlanet(const player* viewer) {
    Game* game = GetGame();
    if (game == nullptr) return nullptr;
    Universe& universe = game->GetUniverse();
    // The selection may be something other than a planet, in which case the cast gives null and
    // the search moves on to the sector.
    if (auto* selected = dynamic_cast<Planet*>(universe.GetSelectedObject())) {
        if (selected->GetAtmosphere() != Planet::kGiantAtmosphere) return selected;
    }
    if (Sector* sector = universe.GetCurrentSector()) {
        for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
            if (planet->GetAtmosphere() != Planet::kGiantAtmosphere) return planet;
        }
    }
    // Only gas giants here: the player's first colony instead of no planet.
    const Pcontrol* first = viewer != nullptr ? viewer->GetFirstColony() : nullptr;
    return first != nullptr ? first->GetPlanet() : nullptr;
}

// Wraps around: with colonies A, B, C the step from C leads to A. A null or foreign current colony
// is not in the chain and leads to the first.
Pcontrol* SurfaceWin::NextColony(const player& owner, const Pcontrol* current) {
    Pcontrol* first = owner.GetFirstColony();
    for (Pcontrol* colony = first; colony != nullptr; colony = colony->GetNext()) {
        if (colony == current) return colony->GetNext() != nullptr ? colony->GetNext() : first;
    }
    return first;
}

// The chain is walked to its end because the last colony is also the answer for wrapping. With A,
// B, C the step from B gives A, from A gives C, and a null or foreign colony gives C as well.
Pcontrol* SurfaceWin::PreviousColony(const player& owner, const Pcontrol* current) {
    Pcontrol* previous = nullptr;
    Pcontrol* last = nullptr;
    bool found = false;
    for (Pcontrol* colony = owner.GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        // At the first colony there is no predecessor yet, so nothing is recorded and the wrap at
        // the end applies.
        if (colony == current && last != nullptr) {
            previous = last;
            found = true;
        }
        last = colony;
    }
    return found ? previous : last;
}

// Looks for the next list that exists in the given direction, passing over empty places. With a
// step of 1 or -1 the last try is the starting index itself, so a player's only list finds itself;
// -1 means no list at all.
int32_t SurfaceWin::StepBuildList(const player& owner, int32_t index, int32_t step) {
    const ItemBuildMan* builder = owner.GetItemBuildMan();
    if (builder == nullptr) return -1;
    for (int32_t i = 1; i <= kBuildLists; ++i) {
        // A C++ remainder keeps the minus sign, so kBuildLists is added before the second one:
        // index 0 with step -1 becomes the last place.
        const int32_t candidate = ((index + step * i) % kBuildLists + kBuildLists) % kBuildLists;
        if (builder->GetBuildList(candidate) != nullptr) return candidate;
    }
    return -1;
}

void SurfaceWin::OrderFunding(const player& owner, const Pcontrol& colony, int32_t value) {
    // The slider works in whole numbers, so funding is cut the same way before comparing, and a
    // value already in force sends nothing.
    if (colony.GetPlanet() == nullptr || value == static_cast<int32_t>(colony.GetFunding())) return;
    // The change goes out as a packet. The colony is not touched here, and neither is it for a
    // build list step.
    SendPacket(P_PlayerChange(owner.GetIndex(), P_PlayerChange::kColonyFunding, value, colony.GetPlanet()->GetId()));
}

void SurfaceWin::OrderBuildListStep(const player& owner, const Pcontrol& colony, int32_t step) {
    if (colony.GetPlanet() == nullptr) return;
    const int32_t index = StepBuildList(owner, colony.GetBuildList(), step);
    if (index < 0) return;
    SendPacket(P_ItemBuild(owner.GetIndex(), colony.GetPlanet()->GetId(), index, 0, P_ItemBuild::kChooseBuildList, 0,
                           StringC()));
}

void SurfaceWin::Start() {
    if (player_ == nullptr) throw Exception("no local player");
    list_ = &RequireControl<Darklist>(kList);
    view_ = &RequireControl<SurfaceView>(kView);
    mast_ = &RequireControl<MastPane>(kMast);
    Slider& funding = RequireControl<Slider>(kFunding);
    // Makes the slider report under the id that OnCommand handles.
    funding.SetMessageId(kFunding);
    funding.SetMinimum(0);
    funding.SetMaximum(kFundingMaximum);
    funding.SetLimit(kFundingMaximum);
    for (int32_t id : {kPreviousColony, kNextColony, kFunding, kPreviousList, kNextList, kExpand}) ListenTo(id);
    for (int32_t id : {kName, kIncome, kListName}) RequireControl<TextLabel>(id);
    RequireControl<SurfacePlanetPane>(kFigures);
    for (int32_t i = 0; i < kIcons; ++i) RequireControl<Pictpane>(kFirstIcon + i);
    ListenTo(kList);
    ListenToLocalPlayer();
    expanded_ = false;
    // The laid-out sizes must be taken before FillBuildList runs, since that resizes the mast and
    // every later height is worked out from these values.
    mastOrigin_ = mast_->GetFrameOrigin();
    mastSize_ = mast_->GetFrameSize();
    collapsedListHeight_ = list_->GetFrameSize().y;
    Planet* planet = ChoosePlanet(player_);
    if (planet == nullptr) throw Exception("no planet to show");
    // The calls below read planet_, so it is set first. UpdateControls follows FillBuildList
    // because it counts the rows.
    SetPlanet(planet);
    FillBuildList();
    UpdateControls();
    ShowIncome();
    ShowFunding();
    ShowInstallations();
}

// Looked up on every use: the colony may have been lost or founded since; the planet stays.
Pcontrol* SurfaceWin::Colony() const { return planet_ != nullptr ? rows::ColonyOf(*planet_) : nullptr; }

// Null for a foreign colony as well as for none, so the build list and the orders work only on the
// player's own.
Pcontrol* SurfaceWin::OwnColony() const {
    Pcontrol* colony = Colony();
    return colony != nullptr && colony->GetOwner() == player_ ? colony : nullptr;
}

void SurfaceWin::SetPlanet(Planet* planet) {
    planet_ = planet;
    // The planet also becomes the universe's selection, which ChoosePlanet tries first the next
    // time.
    if (Game* game = GetGame()) game->GetUniverse().SetSelectedObject(planet);
    // Keeps the palette number within the looks there are for atmospheres: atmosphere 2 gives 6 +
    // 2 = 8.
    const int32_t atmosphere = std::clamp(planet->GetAtmosphere(), 0, Planet::kGiantAtmosphere);
    GetWindow()->SetPalette(OrvLook::GetLookPalette(kSurfaceLook + atmosphere), false);
    // Restarts the surface animation, even when the same planet is set again.
    view_->SetPlanet(planet);
    view_->Refresh();
    TextLabel& name = RequireControl<TextLabel>(kName);
    // The name cut to the label keeps the part that tells the planet from its system's others.
    name.SetText(planet->GetName(), PlanetNameFit::Keep(*planet));
    name.Refresh();
    ShowBuildListName();
}

void SurfaceWin::ShowBuildListName() {
    TextLabel& label = RequireControl<TextLabel>(kListName);
    StringC text;
    if (const Pcontrol* colony = Colony()) {
        // The index belongs to the colony but the lists belong to its owner, so the name is looked
        // up with that player's builder.
        const ItemBuildMan* builder = colony->GetOwner() != nullptr ? colony->GetOwner()->GetItemBuildMan() : nullptr;
        const BuildList* list = builder != nullptr ? builder->GetBuildList(colony->GetBuildList()) : nullptr;
        if (list != nullptr) {
            text = list->GetName();
        } else {
            ReportAssertion("SurfaceWin", __LINE__);
        }
    }
    label.SetText(text);
    label.Refresh();
}

void SurfaceWin::FillBuildList() {
    // Emptied before the ownership test, so a foreign or bare planet leaves no rows behind from
    // the last one.
    list_->RemoveAll();
    if (Pcontrol* colony = OwnColony()) {
        const BuildList* chosen = player_->GetItemBuildMan()->GetBuildList(colony->GetBuildList());
        if (chosen == nullptr) ReportAssertion("SurfaceWin", __LINE__);
        const int32_t planetId = planet_->GetId();
        auto add = [&](int32_t value, int32_t kind) {
            auto* row = new ColonyBuildItem(value, kind);
            row->SetPlanetId(planetId);
            list_->AddItem(row, false);
        };
        // Walks from the last entry to the first, so rows are added in reverse. Without a chosen
        // list the loop is skipped, but an installation or ship below still gets its row.
        for (int32_t position = BuildList::kEntryCount - 1; chosen != nullptr && position >= 0; --position) {
            const int32_t tech = chosen->GetEntry(position);
            // Entries of 0 or less hold no technology. Of the rest, only improvements the colony
            // has begun and not finished get a row.
            if (tech > 0 && colony->HasImprovement(tech) && colony->GetImprovementProgress(tech) < 100.0) {
                add(tech, ColonyBuildItem::kImprovement);
            }
        }
        // At most one of these rows is added, the installation taking precedence over the ship.
        // The -1 stands in for a technology, which neither row has.
        if (colony->FindUnfinishedInstallation() != nullptr) {
            add(-1, ColonyBuildItem::kInstallation);
        } else if (colony->GetShipUnderConstruction() != nullptr) {
            add(-1, ColonyBuildItem::kShip);
        }
        list_->Update();
        list_->SelectFirstSelectable();
    }
    // Runs for an empty list too, so an expanded mast shrinks back when its rows are gone.
    LayoutBuildList();
}

// Counts whole rows only, and at least one, so a very low list does not come out as 0.
int32_t SurfaceWin::CollapsedRows() const { return std::max(1, collapsedListHeight_ / kRowHeight); }

void SurfaceWin::LayoutBuildList() {
    // The part of the mast that is not list; it is the same at every height.
    const int32_t chrome = mastSize_.y - collapsedListHeight_;
    // Collapsed, the list keeps the rows it was laid out with; expanded, it grows upwards to
    // hold every row, up to 308 pixels of them.
    int32_t height = mastSize_.y;
    if (expanded_ && list_->GetCount() > CollapsedRows()) {
        // With a list of 60 in a mast of 100, the rest is 40: rows totalling 200 pixels give a
        // mast of 240, and rows totalling 400 stop at 308 + 40 = 348.
        height = std::clamp(list_->GetTotalHeight(), collapsedListHeight_, kMostRowsShown * kRowHeight) + chrome;
    }
    // The top rises by what the height gains, so the bottom edge stays put: a mast at y 300
    // growing from 100 to 240 moves to 160 and still ends at 400.
    mast_->ResizeFrame(Point(mastOrigin_.x, mastOrigin_.y + mastSize_.y - height), Point(mastSize_.x, height));
    list_->DeselectAll();
    list_->SelectFirstSelectable();
    // The whole window is redrawn because a shrinking mast uncovers what lay beneath it.
    GetWindow()->Refresh();
}

void SurfaceWin::ShowFunding() {
    Slider& funding = RequireControl<Slider>(kFunding);
    const Pcontrol* colony = Colony();
    // Cut to a whole number just as in OrderFunding, so the value shown compares equal there. A
    // planet without a colony shows 0.
    funding.SetValue(colony != nullptr ? static_cast<int32_t>(colony->GetFunding()) : 0);
    funding.Refresh();
}

void SurfaceWin::ShowIncome() {
    // Also updates the planet's figures, which is why OnCommand calls this after every event it
    // handles and not only when income changes.
    if (planet_ == nullptr) return;
    TextLabel& income = RequireControl<TextLabel>(kIncome);
    StringC text = rows::ListText(kMoneyTexts, 0);
    text.AppendNumber(CommaNumber(static_cast<int32_t>(player_->GetNetIncome())));
    income.SetText(text);
    income.Refresh();
    SurfacePlanetPane& figures = RequireControl<SurfacePlanetPane>(kFigures);
    figures.SetPlanet(planet_, player_);
    figures.Refresh();
}

void SurfaceWin::ShowInstallations() {
    const Pcontrol* c = Colony();
    // Entry i here, picture i below and the icon kFirstIcon + i belong together, so reordering one
    // means reordering all. A missing installation gives its icon picture 0.
    const bool has[kIcons] = {
        c != nullptr && c->FindShipyard() != nullptr,     c != nullptr && c->FindKind6Installation() != nullptr,
        c != nullptr && c->FindKind7Installation() != nullptr, c != nullptr && c->FindFighterBase() != nullptr,
        c != nullptr && c->FindKind8Installation() != nullptr, c != nullptr && c->FindMinefield() != nullptr,
    };
    constexpr int32_t kPictures[kIcons] = {14034, 14030, 14033, 14032, 14031, 14035};
    for (int32_t i = 0; i < kIcons; ++i) {
        Pictpane& icon = RequireControl<Pictpane>(kFirstIcon + i);
        icon.SetPicture(has[i] ? kPictures[i] : 0);
        icon.Refresh();
    }
}

void SurfaceWin::UpdateControls() {
    const Pcontrol* first = player_->GetFirstColony();
    // The arrows need somewhere to go: they are off when the player has no colony, or a single one
    // on the planet already shown.
    const bool elsewhere = first != nullptr && (first->GetPlanet() != planet_ || first->GetNext() != nullptr);
    for (int32_t id : {kPreviousColony, kNextColony}) SetEnabled(RequireControl<Button>(id), elsewhere);
    const bool own = OwnColony() != nullptr;
    // Enabled whenever the collapsed list hides rows.
    const bool hidden = own && list_->GetCount() > CollapsedRows();
    SetEnabled(RequireControl<Button>(kExpand), hidden);
    // Unlike the colony arrows, these disappear altogether on a planet that is not the player's.
    for (int32_t id : {kFunding, kPreviousList, kNextList}) SetShown(RequireControl<Pane>(id), own);
}

void SurfaceWin::StepColony(bool forward) {
    const Pcontrol* current = Colony();
    // From a bare or foreign planet, forward leads to the player's first colony and back to the
    // last.
    Pcontrol* colony = forward ? NextColony(*player_, current) : PreviousColony(*player_, current);
    if (colony == nullptr || colony->GetPlanet() == nullptr) {
        ReportAssertion("SurfaceWin", __LINE__);
        return;
    }
    // The planet comes first because the three calls after it read it. Figures and buttons are
    // brought up to date by OnCommand once this returns.
    SetPlanet(colony->GetPlanet());
    FillBuildList();
    ShowFunding();
    ShowInstallations();
}

void SurfaceWin::StepList(int32_t step) {
    if (Pcontrol* colony = OwnColony()) OrderBuildListStep(*player_, *colony, step);
}

void SurfaceWin::OnCommand(int32_t message, void* data) {
    // Handled before the player and planet tests and returned from at once: it concerns only the
    // view, and its data is a single byte.
    if (message == MessageBar::kFoldEvent) {
        // The animation would paint over the unfolded list; it resumes once the bar folds.
        if (view_ != nullptr && data != nullptr) view_->SetPaused(*static_cast<uint8_t*>(data) != 0);
        return;
    }
    if (player_ == nullptr || planet_ == nullptr) return;
    switch (message) {
    case kPreviousColony:
        StepColony(false);
        break;
    case kNextColony:
        StepColony(true);
        break;
    case kFunding:
        if (Pcontrol* colony = OwnColony(); colony != nullptr && data != nullptr) {
            // For the slider, data points to its new 32-bit value.
            OrderFunding(*player_, *colony, *static_cast<int32_t*>(data));
        }
        break;
    case kExpand:
        expanded_ = !expanded_;
        LayoutBuildList();
        break;
    case kPreviousList:
        StepList(-1);
        break;
    case kNextList:
        StepList(1);
        break;
    // A new technology changes what the rows depend on, so the list is built again without
    // checking a planet id.
    case player::kTechAcquired:
        FillBuildList();
        break;
    case player::kInstallationLost:
    case player::kInstallationFinished:
    case player::kImprovementDestroyed:
    case player::kImprovementFinished:
    case player::kEvent1040:
    case player::kShipLaunched:
        // These notices carry a planet id; other messages carry other data (the bar's a byte).
        if (data != nullptr && *static_cast<int32_t*>(data) == planet_->GetId()) {
            FillBuildList();
            ShowInstallations();
            view_->Refresh();
        }
        break;
    // No planet id is checked here, so any build order of the player refreshes the list name, the
    // rows and the surface.
    case player::kBuildOrder:
        ShowBuildListName();
        FillBuildList();
        view_->Refresh();
        break;
    case player::kEconomyUpdated:
        list_->Refresh();
        break;
    case player::kFundsShort:
        // Sets the slider back to the funding the colony really has.
        ShowFunding();
        break;
    default:
        // Hovering and other events change nothing shown, so nothing is redrawn.
        return;
    }
    // Every handled case ends here. UpdateControls must see the rows just rebuilt, since their
    // count decides whether the expand button is enabled.
    ShowIncome();
    UpdateControls();
}
