// The species design screen: the cost rule, the controls that edit the working species, the
// temperature band, the help line and saving to the species file.
#include "design/SpeciesDesignWin.h"

#include <algorithm>
#include <iterator>

#include "foundation/CommaNumber.h"
#include "foundation/Gameres.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/Strutil.h"
#include "game/P_RaceInfo.h"
#include "game/PacketStream.h"
#include "game/SpeciesFile.h"
#include "platform/SystemServices.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Arwbtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ClickLabel.h"
#include "ui/ControlEvents.h"
#include "ui/Pictpane.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "ui/Window.h"
#include "foundation/StringListId.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kAptitudes{11301, 3, "species design: research aptitudes"};

constexpr int32_t kBackground = 25000;
constexpr int32_t kFirstBand = 25010;
constexpr int32_t kSaveSound = 36900;
constexpr int32_t kCancelSound = 37000;
const StringListId kPrefixList{11001, 2, "SpeciesDesignWin: prefix list"};
constexpr int32_t kPrefixIndex = 1;
constexpr int32_t kAptitudeList = 11301;
const StringListId kCaptionList{11300, 57, "SpeciesDesignWin: caption list"};
constexpr int32_t kTitleIndex = 0;
constexpr int32_t kFileFullIndex = 56;
const StringListId kHelpList{3500, 49, "SpeciesDesignWin: help list"};
// Topic n belongs to control 11301 + n, so the 49 topics reach exactly from Cancel to the last id
// listened to, 11349.
constexpr int32_t kHelpTopics = 49;
constexpr int32_t kPortraitFileKind = 5;  // the advisor picture file
// Picture n: the still of custom portrait n, the one the selection screen opens for the species.
constexpr int32_t kPortraitBase = 9000;
constexpr int32_t kPortraitStep = 1;
constexpr uint8_t kTierInForce = 18;
constexpr uint8_t kTierOther = 56;
constexpr int32_t kBandY = 178;
constexpr int kCentred = 5;
const Rect kBandRect(423, 149, 624, 188);

// A button's offset from the first id of its group is its index in the table: 11334 is entry 2, or
// 100. The order here and the ids in the layout have to change together.
constexpr int32_t kTemperatures[] = {160, 130, 100, 70, 40, 10};  // buttons 11332..11337
constexpr int32_t kTolerances[] = {20, 40, 60};                  // buttons 11338..11340
constexpr int32_t kAbilityCost[Racetmpl::kAbilityCount] = {50, 50, 20, 10, 10};
constexpr int32_t kTraitCost[Racetmpl::kTraitCount] = {10, 25, 15, 15, 20, 25, 15};
// Indexed by the number of atmospheres, hence one entry more than there are flags. Entry 0 serves
// a species whose ability 0 makes atmospheres irrelevant; the first atmosphere is free as well.
constexpr int32_t kAtmosphereCost[Racetmpl::kAtmosphereCount + 1] = {0, 0, 5, 10, 20};

// Ability 0 makes the count zero whatever flags are set. The flags themselves stay in the species,
// so they count again as soon as the ability is cleared.
int32_t AtmosphereCount(const Racetmpl& race) {
    if (race.GetAbility(0) != 0) return 0;
    int32_t count = 0;
    for (int i = 0; i < Racetmpl::kAtmosphereCount; ++i) count += race.GetAtmosphereFlag(i) != 0 ? 1 : 0;
    return count;
}

StringC Number(int32_t value) { return StringC(CommaNumber(value)); }

}  // namespace

// Aptitudes 0, 1 and 2 cost 0, 10 and 20; a value outside that range is priced as the nearest end.
int32_t SpeciesDesignWin::GetAptitudeCost(int32_t aptitude) { return std::clamp(aptitude, 0, 2) * 10; }

// Abilities and traits cost their table price when set, while an economy level is added as points
// directly. Two atmospheres (5), ability 2 (20), trait 1 (25), one economy level of 10 and one
// aptitude of 1 (10) come to 70. Preferred temperature and tolerance cost nothing.
int32_t SpeciesDesignWin::ComputeCost(const Racetmpl& race) {
    int32_t cost = kAtmosphereCost[AtmosphereCount(race)];
    for (int i = 0; i < Racetmpl::kAbilityCount; ++i) cost += race.GetAbility(i) != 0 ? kAbilityCost[i] : 0;
    for (int i = 0; i < Racetmpl::kTraitCount; ++i) cost += race.GetTrait(i) != 0 ? kTraitCost[i] : 0;
    for (int i = 0; i < Racetmpl::kEconomyLevelCount; ++i) cost += race.GetEconomyLevel(i);
    for (int f = 0; f < Racetmpl::kResearchFieldCount; ++f) cost += GetAptitudeCost(race.GetResearchAptitude(f));
    return cost;
}

// The scale has 0.6 pixels to a degree, with -75 at x 433. So 70 gives 0.6 * 145 + 433 = 520 and
// 40 gives 502: neighbouring temperature buttons move the band by 18 pixels.
int32_t SpeciesDesignWin::BandX(int32_t temperature) {
    return static_cast<int32_t>(0.6 * (static_cast<double>(temperature) + 75.0)) + 433;
}

// Flipping the lowest bit pairs 0 with 1 and 2 with 3, so the partner is a different atmosphere
// and still a valid index.
int32_t SpeciesDesignWin::AtmospherePartner(int32_t index) { return index ^ 1; }

StringC SpeciesDesignWin::DesignName(const StringC& oldName) {
    StringC prefix;
    GetString(prefix, kPrefixList, kPrefixIndex);
    const std::string_view old = oldName.Chars();
    const std::string_view mark = prefix.Chars();
    StringC name;
    // substr stops at the end of a shorter name, so a name with fewer characters than the prefix
    // fails to match and gets the prefix.
    if (!mark.empty() && old.substr(0, mark.size()) == mark) {
        name = oldName;
    } else {
        name = prefix;
        name.AppendString(oldName);
    }
    // Limit works on a whole species, so a scratch one carries the name through it. Save applies
    // the same call, so the name offered for editing already meets what saving will demand.
    Racetmpl cut;
    cut.SetName(name);
    SpeciesFile::Limit(cut);
    return cut.GetName();
}

void SpeciesDesignWin::Start() {
    Window* window = GetWindow();
    window->SetBackground(GetResFile(0), kBackground);
    Racetmpl* chosen = ScreenHost::Get()->GetRaceTemplate();
    if (chosen == nullptr) ReportAssertion("SpeciesDesignWin", __LINE__);
    // The defaults come first so that race_ is still a usable species when the host has none
    // chosen. Edits go to this copy, not to the host's template.
    race_.SetDefaults();
    if (chosen != nullptr) race_.Assign(*chosen);
    race_.SetName(DesignName(race_.GetName()));
    RequireControl<Pictpane>(kPortrait).SetResourceFile(kPortraitFileKind);
    RequireControl<Stxtpane>(kHelp);
    for (int32_t f = 0; f < Racetmpl::kResearchFieldCount; ++f) {
        RequireControl<Arwbtn>(kFirstAptitude + f).SetStringList(kAptitudeList);
    }
    RefreshControls();
    // A spin control reports its value to a new listener, so the controls hold the species first.
    for (int32_t id = kCancel; id <= kLastListened; ++id) {
        // The two text panes are not listened to; Save reads them through TakeTexts.
        if (id != kName && id != kDescription) ListenTo(id);
    }
    helpWatch_.Restart();
    // A step of zero shows the current portrait and also brings its number into 1 to 17: a species
    // with picture 0 gets 17.
    StepPortrait(0);
    Recompute();
    helpTopic_ = 0;
}

void SpeciesDesignWin::OnCommand(int32_t message, void* data) {
    // Setting the spin controls from the species reports their values back; nothing to take.
    if (refreshing_) return;
    if (message == kCancel) {
        PlaySound(kCancelSound, false);
        ScreenHost::Get()->SetScreen(ScreenId::SpeciesSelection, true);
        // Returning here keeps Recompute from working on the controls after the host was told to
        // change screens.
        return;
    }
    if (message == kSave) {
        Save();
        return;
    }
    if (message == kReset) {
        // The portrait shown stays the species' portrait, so a reset species never saves without one.
        const uint8_t picture = race_.GetPicture();
        race_.SetDefaults();
        race_.SetPicture(picture);
        // Name and description typed since the last refresh are not in race_, so this overwrites
        // them in the panes.
        RefreshControls();
    } else if (message == kPreviousPortrait || message == kNextPortrait) {
        StepPortrait(message == kPreviousPortrait ? -1 : 1);
    } else if (message >= kFirstAtmosphere && message < kFirstAbility) {
        OnCheckboxChanged(message);
        KeepOneAtmosphere(message);
    } else if (message >= kFirstAbility && message < kFirstEconomy) {
        // The ids run in unbroken groups, and each range ends at the first id of a later group.
        // Abilities and traits share 11310 to 11321 here, economy levels and aptitudes 11322 to
        // 11331 below. A control added between groups would be taken for a member of one of them.
        OnCheckboxChanged(message);
    } else if (message >= kFirstEconomy && message < kFirstTemperature) {
        OnValueChanged(message);
    } else if (message >= kFirstTemperature && message < kFirstTolerance) {
        PressTemperature(message);
    } else if (message >= kFirstTolerance && message < kName) {
        PressTolerance(message);
    } else if (message == controls::kPointerOver) {
        // The data of a pointer message is the id of the control under the pointer. Without it the
        // id is 0, which counts as no control and blanks the help.
        OnHover(data != nullptr ? *static_cast<const int32_t*>(data) : 0);
    } else if (message == controls::kPointerLeft) {
        OnHover(0);
    }
    Recompute();
}

// The cost has to be computed first: ShowPoints prints pointsUsed_ and UpdateControls decides from
// it whether Save is enabled.
void SpeciesDesignWin::Recompute() {
    pointsUsed_ = ComputeCost(race_);
    ShowPoints();
    DrawTemperatureBand();
    UpdateControls();
}

void SpeciesDesignWin::RefreshControls() {
    // While this is set, OnCommand drops every message. An early return before it is cleared would
    // leave the screen deaf to its buttons.
    refreshing_ = true;
    for (int i = 0; i < Racetmpl::kAtmosphereCount; ++i) {
        RequireControl<Checkbox>(kFirstAtmosphere + i).SetChecked(race_.GetAtmosphereFlag(i) != 0);
    }
    for (int i = 0; i < Racetmpl::kAbilityCount; ++i) {
        RequireControl<Checkbox>(kFirstAbility + i).SetChecked(race_.GetAbility(i) != 0);
    }
    for (int i = 0; i < Racetmpl::kTraitCount; ++i) {
        RequireControl<Checkbox>(kFirstTrait + i).SetChecked(race_.GetTrait(i) != 0);
    }
    for (int i = 0; i < Racetmpl::kEconomyLevelCount; ++i) {
        RequireControl<Arwbtn>(kFirstEconomy + i).SetValue(race_.GetEconomyLevel(i));
    }
    for (int f = 0; f < Racetmpl::kResearchFieldCount; ++f) {
        RequireControl<Arwbtn>(kFirstAptitude + f).SetValue(race_.GetResearchAptitude(f));
    }
    for (int i = 0; i < 6; ++i) {
        // A species whose temperature is not in the table leaves all six buttons up; the tolerance
        // buttons below work the same way.
        RequireControl<Button>(kFirstTemperature + i).SetPressed(kTemperatures[i] == race_.GetPreferredTemperature());
    }
    for (int i = 0; i < 3; ++i) {
        RequireControl<Button>(kFirstTolerance + i).SetPressed(kTolerances[i] == race_.GetTemperatureTolerance());
    }
    RefreshTexts();
    refreshing_ = false;
    GetWindow()->Refresh();
}

void SpeciesDesignWin::RefreshTexts() {
    Textpane& name = RequireControl<Textpane>(kName);
    name.SetText(race_.GetName());
    name.Refresh();
    Textpane& description = RequireControl<Textpane>(kDescription);
    description.SetText(race_.GetDescription());
    description.Refresh();
}

// Until this runs, race_ holds the name and description last loaded, not what the player typed, so
// it must come before race_ is saved or sent.
void SpeciesDesignWin::TakeTexts() {
    race_.SetName(RequireControl<Textpane>(kName).GetText());
    race_.SetDescription(RequireControl<Textpane>(kDescription).GetText());
}

// The groups are tested in ascending id order, and the offset in the group is the index: 11317 is
// trait 2.
void SpeciesDesignWin::OnCheckboxChanged(int32_t id) {
    const int32_t checked = RequireControl<Checkbox>(id).IsChecked() ? 1 : 0;
    if (id < kFirstAbility) {
        race_.SetAtmosphereFlag(id - kFirstAtmosphere, checked);
    } else if (id < kFirstTrait) {
        race_.SetAbility(id - kFirstAbility, checked);
    } else {
        race_.SetTrait(id - kFirstTrait, checked);
    }
}

// Keeps at least one atmosphere checked. If index 2 was the last one and is cleared, index 3 is
// checked in its place, in the box and in race_ alike.
void SpeciesDesignWin::KeepOneAtmosphere(int32_t id) {
    for (int i = 0; i < Racetmpl::kAtmosphereCount; ++i) {
        if (RequireControl<Checkbox>(kFirstAtmosphere + i).IsChecked()) return;
    }
    const int32_t partner = AtmospherePartner(id - kFirstAtmosphere);
    Checkbox& box = RequireControl<Checkbox>(kFirstAtmosphere + partner);
    box.SetChecked(true);
    box.Refresh();
    race_.SetAtmosphereFlag(partner, 1);
}

void SpeciesDesignWin::OnValueChanged(int32_t id) {
    Arwbtn& spin = RequireControl<Arwbtn>(id);
    if (id < kFirstAptitude) {
        // ComputeCost adds economy levels without limiting them, so this clamp is what keeps a
        // negative level from giving points back.
        race_.SetEconomyLevel(id - kFirstEconomy, std::clamp(spin.GetValue(), 0, Racetmpl::kMaxEconomyLevel));
    } else {
        race_.SetResearchAptitude(id - kFirstAptitude, std::clamp(spin.GetValue(), 0, Racetmpl::kMaxResearchAptitude));
    }
    spin.Refresh();
}

// Each button is set outright, including the one just pressed, so pressing a button that is
// already down cannot leave the group with none down.
void SpeciesDesignWin::PressOneOf(int32_t first, int32_t count, int32_t id) {
    for (int32_t button = first; button < first + count; ++button) {
        Button& pressed = RequireControl<Button>(button);
        pressed.SetPressed(button == id);
        pressed.Refresh();
    }
}

void SpeciesDesignWin::PressTemperature(int32_t id) {
    PressOneOf(kFirstTemperature, std::size(kTemperatures), id);
    // The index is in range because OnCommand passes only ids 11332 to 11337 here.
    race_.SetPreferredTemperature(kTemperatures[id - kFirstTemperature]);
}

void SpeciesDesignWin::PressTolerance(int32_t id) {
    PressOneOf(kFirstTolerance, std::size(kTolerances), id);
    race_.SetTemperatureTolerance(kTolerances[id - kFirstTolerance]);
}

// Wraps at both ends: 17 + 1 gives 1, and 1 - 1 gives 17. The sum is held in an int32_t so that a
// step below zero is seen before the number is narrowed to eight bits.
void SpeciesDesignWin::StepPortrait(int32_t step) {
    int32_t n = race_.GetPicture() + step;
    if (n > kPortraitCount) n = 1;
    if (n <= 0) n = kPortraitCount;
    race_.SetPicture(static_cast<uint8_t>(n));
    Pictpane& pane = RequireControl<Pictpane>(kPortrait);
    pane.SetPicture(kPortraitBase + kPortraitStep * n);
    pane.Refresh();
}

void SpeciesDesignWin::ShowPoints() {
    auto show = [this](int32_t id, int32_t value) {
        TextLabel& label = RequireControl<TextLabel>(id);
        label.SetText(Number(value));
        label.Refresh();
    };
    show(kPointsUsed, pointsUsed_);
    // Goes negative when the species is over budget: 115 points used shows -15.
    show(kPointsLeft, kBudget - pointsUsed_);
    for (int f = 0; f < Racetmpl::kResearchFieldCount; ++f) {
        show(kFirstAptitudeCost + f, GetAptitudeCost(race_.GetResearchAptitude(f)));
    }
    // Tier rows count from 0, so three atmospheres light row 2. The maximum keeps the row at 0
    // when ability 0 makes the count zero; UpdateControls hides the rows in that case.
    const int32_t tier = std::max(AtmosphereCount(race_), 1) - 1;
    for (int i = 0; i < Racetmpl::kAtmosphereCount; ++i) {
        ClickLabel& label = RequireControl<ClickLabel>(kFirstTier + i);
        label.SetColor(i == tier ? kTierInForce : kTierOther);
        label.Refresh();
    }
}

// The band is painted into the window's background, so the old one must be erased first. The whole
// background picture is drawn again, but the clip confines it to the strip of the scale.
void SpeciesDesignWin::DrawTemperatureBand() {
    const int32_t tolerance = race_.GetTemperatureTolerance();
    int32_t band = 0;
    for (int i = 0; i < 3; ++i) {
        if (kTolerances[i] == tolerance) band = kFirstBand + i;
    }
    // A tolerance other than 20, 40 or 60 has no band picture; it is reported and the strip is
    // left empty.
    if (band == 0) ReportAssertion("SpeciesDesignWin", __LINE__);
    bandX_ = BandX(race_.GetPreferredTemperature());
    Window* window = GetWindow();
    DrawPort* port = window->GetBackgroundPort();
    auto* background = dynamic_cast<Gxpict*>(GetResFile(0) != nullptr ? GetResFile(0)->GetPicture(kBackground) : nullptr);
    if (port == nullptr || background == nullptr) return;
    const Rect clip = port->GetClipRect();
    port->SetClipRect(kBandRect);
    port->DrawPicture(*background, 0, 0);
    // Ability 1 makes temperature irrelevant, so the strip is then restored without a band.
    if (race_.GetAbility(1) == 0 && band != 0) DrawPictureAligned(*port, 0, band, bandX_, kBandY, kCentred);
    // The port belongs to the window, so its former clip is put back for later drawing.
    port->SetClipRect(clip);
    if (window->IsDrawn()) window->DrawRect(kBandRect);
    window->InvalidateRect(kBandRect, window);
}

// Ability 0 hides the atmosphere controls and ability 1 the temperature ones. Only the panes
// change; the choices stay in race_ and reappear when the ability is cleared.
void SpeciesDesignWin::UpdateControls() {
    const bool atmospheres = race_.GetAbility(0) == 0;
    const bool temperatures = race_.GetAbility(1) == 0;
    auto set = [this](int32_t id, bool on, bool enable) {
        Pane* pane = GetWindow()->FindById(id);
        if (pane == nullptr) {
            ReportAssertion("SpeciesDesignWin", __LINE__);
            return;
        }
        pane->Show(on);
        if (enable) pane->Enable(on);
        pane->Refresh();
    };
    for (int i = 0; i < Racetmpl::kAtmosphereCount; ++i) {
        set(kFirstAtmosphere + i, atmospheres, true);
        set(kFirstTier + i, atmospheres, false);
    }
    set(kAtmosphereCostLabel, atmospheres, false);
    // This range takes in the tolerance buttons too, since their ids 11338 to 11340 lie between
    // the temperatures and kName.
    for (int32_t id = kFirstTemperature; id < kName; ++id) set(id, temperatures, true);
    for (int i = 0; i < 3; ++i) set(kFirstTemperatureLabel + i, temperatures, false);
    Button& save = RequireControl<Button>(kSave);
    // Spending exactly 100 points is allowed; 101 disables the button.
    save.Enable(pointsUsed_ <= kBudget);
    save.Refresh();
}

// Help appears in two steps. The first message for a new control clears the text and starts the
// watch; a later one for the same control shows its help once the delay has passed. It therefore
// relies on pointer messages repeating.
void SpeciesDesignWin::OnHover(int32_t id) {
    const int32_t topic = id - kCancel;
    if (topic == helpTopic_ && helpWatch_.IsDue()) {
        ShowHelp(topic);
        return;
    }
    if (topic == helpTopic_) return;
    helpTopic_ = topic;
    ShowHelp(-1);
    helpWatch_.SetPeriod(kHelpDelayMs);
    helpWatch_.Restart();
}

void SpeciesDesignWin::ShowHelp(int32_t topic) {
    StringC text;
    // A topic outside the list, such as -1 or the negative one made from id 0, leaves the text
    // empty and so clears the pane.
    if (topic >= 0 && topic < kHelpTopics) GetString(text, kHelpList, topic);
    Stxtpane& help = RequireControl<Stxtpane>(kHelp);
    help.SetText(text);
    help.Refresh();
}

void SpeciesDesignWin::Save() {
    TakeTexts();
    // The button is disabled then; a stray press must not save either.
    if (ComputeCost(race_) > kBudget) return;
    // Done before both Append and the packet, so the file and the game receive the same limited
    // species.
    SpeciesFile::Limit(race_);
    // A full file ends the save with a message; the screen stays open with the edits intact, and
    // no species is sent.
    if (SpeciesFile::Append(race_) == SpeciesFile::AppendResult::kFull) {
        StringC text;
        StringC title;
        GetString(text, kCaptionList, kFileFullIndex);
        GetString(title, kCaptionList, kTitleIndex);
        platform::ShowMessageBox(text.Chars(), title.Chars());
        return;
    }
    {
        P_RaceInfo packet(race_);
        SendPacket(packet, true);
    }
    PlaySound(kSaveSound, false);
    ScreenHost::Get()->SetScreen(ScreenId::Setup, true);
}
