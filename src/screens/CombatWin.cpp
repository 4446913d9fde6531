// The combat screen's controller.
#include "screens/CombatWin.h"
#include "combat/GameCombats.h"

#include "combat/Combat.h"
#include "foundation/Exception.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "screens/CombatMap.h"
#include "screens/CombatStatus.h"
#include "screens/CombatView.h"
#include "screens/MessageBar.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/ControlEvents.h"
#include "ui/Stxtpane.h"
#include "foundation/StringListId.h"

// Runs one combat screen from opening to close. Start finds the controls, makes the view and the
// map listen to one another, picks the battle and puts the panels in their first state. From then
// on OnCommand takes in button ids, the view's notices, pointer notices and battle removals, and
// hands them to the small methods below. The order, fighter and formation panels share one range
// of button ids, the status pane and the prompt, so the order of their toggles matters. The shown
// flags outlive a hidden map, which lets ToggleMap restore the frames later.
const StringListId CombatWin::kHelpList{25002, 20, "CombatWin: help list"};

// PromptOf returns indexes 0 to 6 into this list, so the two must change together.
const StringListId CombatWin::kPromptList{25001, 7, "CombatWin: prompt list"};

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{25003, 33, "combat screen: button captions and the key list"};

constexpr int32_t kViewId = 24001;
constexpr int32_t kMapId = 24002;
constexpr int32_t kStatusId = 24003;
constexpr int32_t kSideId = 24004;
constexpr int32_t kPromptId = 24005;
// Ids from here to kLastFormation run without a gap: id minus 24100 indexes kButtonModes and the
// first sixteen help lines. Renumbering a button shifts both.
constexpr int32_t kFirstOrder = 24100;
constexpr int32_t kFormations = 24103;
constexpr int32_t kNoOrder = 24105;
constexpr int32_t kFighters = 24106;
constexpr int32_t kLastOrder = 24107;
constexpr int32_t kFirstFighter = 24108;
constexpr int32_t kLastFighter = 24111;
constexpr int32_t kFirstFormation = 24112;
constexpr int32_t kLastFormation = 24115;
constexpr int32_t kSideButton = 24150;
constexpr int32_t kMapButton = 24151;
constexpr int32_t kComputerButton = 24152;
constexpr int32_t kPanelButton = 24153;
constexpr int32_t kOpenSound = 33400;
constexpr int32_t kBattleTrack = 12;
constexpr int32_t kStrategyTrack = 4;

// The command mode of each order button 24100..24115; 0 for the panels and the silent one.
constexpr int32_t kButtonModes[] = {1, 4, 3, 0, 2, 0, 0, 13, 5, 6, 7, 8, 9, 10, 11, 12};

// The prompt entry of each command mode, -1 for none.
int32_t PromptOf(int32_t mode) {
    // The numbers are those of CombatView::Mode. The four formation modes 9 to 12 share a prompt;
    // recall, switch, retreat and computer fall to -1, which makes SetPrompt clear the line.
    switch (mode) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 9: case 10: case 11: case 12: return 4;
        case 5: return 5;
        case 6: return 6;
        default: return -1;
    }
}

// Whether the local player takes part in the battle.
bool TakesPart(const Combat& battle, int32_t local) {
    // Checked first, because the lookups below take the index as an owner.
    if (local < 0 || local >= Combat::kOwners) return false;
    // One of the four is enough, so a player without ships or orbitals still counts through a side
    // or the planet.
    return battle.GetShips(local).GetFirst() != nullptr || battle.GetOrbitals(local).GetFirst() != nullptr ||
           battle.GetSideOf(local) >= 0 || battle.GetPlanetOwnerIndex() == local;
}

}  // namespace

ViewCmnder* CombatWin::Make(int32_t) { return Open<CombatWin>(kSpec); }

CombatWin::~CombatWin() {
    StopCDAudio();
    PlayCDTrack(kStrategyTrack);
}

void CombatWin::Start() {
    view_ = &RequireControl<CombatView>(kViewId);
    map_ = &RequireControl<CombatMap>(kMapId);
    prompt_ = &RequireControl<Stxtpane>(kPromptId);
    status_ = &RequireControl<CombatStatus>(kStatusId);
    side_ = &RequireControl<Pane>(kSideId);
    // The whole range is subscribed once, hidden buttons included; later the panels just show and
    // enable them.
    for (int32_t id = kFirstOrder; id <= kLastFormation; ++id) ListenTo(id);
    for (int32_t id = kSideButton; id <= kPanelButton; ++id) ListenTo(id);
    map_->AddListener(view_);
    map_->AddListener(this);
    view_->AddListener(map_);
    view_->AddListener(this);
    ListenToGame();

    // The newest running battle the player takes part in; without one there is no screen.
    Game* game = GetGame();
    const int32_t local = GetLocalPlayerIndex();
    Combat* battle = nullptr;
    if (game != nullptr) {
        for (const auto& running : GetCombats(*game)) {
            if (TakesPart(*running, local)) {
                battle = running;
                break;
            }
        }
    }
    // Thrown before a battle key is stored or the panes get a battle.
    if (battle == nullptr) throw Exception("no battle of the player is running");
    // The key, not the pointer, is kept: after a removal the battle is looked up again by it.
    battleKey_ = battle->GetKey();
    MessageBar::SetShownBattleKey(battleKey_);
    view_->SetCombat(battle);
    map_->SetCombat(battle);
    // The map shows the view's area from the first frame.
    Point origin = view_->GetOrigin();
    map_->OnCommand(CombatView::kOriginChanged, &origin);
    // ToggleMap below flips its flag, so mapShown_ must be false here for the map to start
    // visible.
    sidePane_ = mapShown_ = orderPanel_ = fighterPanel_ = formationPanel_ = false;
    ShowPane(side_, false);
    ShowPane(status_, false);
    ShowPane(prompt_, false);
    ShowControls(kFirstOrder, kLastFormation, false);
    ToggleMap();
    StopCDAudio();
    PlayCDTrack(kBattleTrack);
    PlaySound(kOpenSound, false);
}

// Showing and enabling go together, so a hidden pane is disabled too. Null is accepted, which lets
// ShowControls pass on whatever FindControl returns.
void CombatWin::ShowPane(Pane* pane, bool shown) {
    if (pane == nullptr) return;
    pane->Show(shown);
    pane->Enable(shown);
}

void CombatWin::ShowControls(int32_t first, int32_t last, bool shown) {
    for (int32_t id = first; id <= last; ++id) ShowPane(FindControl<Pane>(id), shown);
}

void CombatWin::SetPrompt(const StringListId& list, int32_t index) {
    // A negative index skips the lookup, and the untouched text blanks the prompt.
    StringC text;
    if (index >= 0) GetString(text, list, index);
    prompt_->SetText(text);
    prompt_->Refresh();
}

void CombatWin::OnCommand(int32_t message, void* data) {
    if (message >= kFirstOrder && message <= kLastFormation) {
        const int32_t mode = kButtonModes[message - kFirstOrder];
        if (message == kFormations) {
            // The order panel closes first, since closing it hides the status pane, the prompt and
            // all buttons 24100 to 24115. Opening the formation panel then brings back what it
            // needs; the other way round its buttons would vanish at once.
            ToggleOrderPanel();
            ToggleFormationPanel();
        } else if (message == kFighters) {
            ToggleOrderPanel();
            ToggleFighterPanel();
        } else if (message >= kFirstFighter && message <= kLastFighter) {
            ToggleFighterPanel();
            ToggleOrderPanel();
            // The mode is set after the panels have swapped back, as a mode notice leads to
            // ShowPrompt, which hides the buttons and writes the prompt. Example: id 24109 gives
            // index 9, mode 6.
            view_->SetCommandMode(mode);
        } else if (message >= kFirstFormation) {
            ToggleFormationPanel();
            ToggleOrderPanel();
            view_->SetCommandMode(mode);
        } else if (message != kNoOrder) {
            view_->SetCommandMode(mode);
        }
        return;
    }
    switch (message) {
        case Game::kBattleRemovedEvent: {
            // Only the end of this screen's own battle closes it.
            Game* game = GetGame();
            // The notice doesn't say here which battle ended, so the key decides: while it is
            // still found, another battle was removed.
            if (game != nullptr && FindCombatByKey(*game, battleKey_) != nullptr) return;
            // The view holds a plain pointer to the battle, so it is told to forget it before the
            // screen changes.
            view_->SetCombat(nullptr);
            map_->SetCombat(nullptr);
            if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Universe, true);
            return;
        }
        case CombatView::kSelectionChanged:
            if (data != nullptr) OnSelectionChanged(*static_cast<const int32_t*>(data));
            return;
        case CombatView::kModeChanged:
            if (data != nullptr) ShowPrompt(*static_cast<const int32_t*>(data));
            return;
        case controls::kPointerOver:
            if (data != nullptr) ShowHelp(true, *static_cast<const int32_t*>(data));
            return;
        case controls::kPointerLeft: ShowHelp(false, 0); return;
        case kSideButton:
            ToggleSidePane();
            RedrawField();
            return;
        case kMapButton:
            ToggleMap();
            RedrawField();
            return;
        case kComputerButton: view_->SetCommandMode(CombatView::kComputerMode); return;
        case kPanelButton:
            ToggleOrderPanel();
            // ToggleOrderPanel shows all the order buttons; this trims them to the current
            // selection, leaving none for a count of 0. After a plain close it returns at once.
            OnSelectionChanged(view_->GetGroup().GetCount());
            RedrawField();
            return;
        default: return;
    }
}

void CombatWin::OnSelectionChanged(int32_t count) {
    if (!orderPanel_ && !fighterPanel_ && !formationPanel_) return;
    if (fighterPanel_) ToggleFighterPanel();
    if (formationPanel_) ToggleFormationPanel();
    // Everything is hidden first, so buttons from an earlier selection or a closed sub-panel don't
    // linger.
    ShowControls(kFirstOrder, kLastFormation, false);
    if (count > 0) {
        ShowControls(kFirstOrder, kLastOrder, true);
        // One unit forms no formation.
        if (count == 1) ShowPane(FindControl<Pane>(kFormations), false);
    }
    SetPrompt(kPromptList, -1);
}

void CombatWin::ShowPrompt(int32_t mode) {
    // A chosen mode takes the buttons away to leave room for its prompt. This must precede
    // SetPrompt, because OnSelectionChanged blanks the prompt when a panel is open.
    if (mode != 0) OnSelectionChanged(0);
    SetPrompt(kPromptList, PromptOf(mode));
}

void CombatWin::ShowHelp(bool on, int32_t id) {
    int32_t index = -1;
    if (on && id >= kFirstOrder && id <= kLastFormation) index = id - kFirstOrder;
    // The side buttons follow the sixteen order lines: 24150 gives 16 and 24153 gives 19, the last
    // of the list's 20 entries.
    if (on && id >= kSideButton && id <= kPanelButton) index = id - 24134;
    SetPrompt(kHelpList, index);
}

void CombatWin::RedrawField() {
    // A panel opened or closed has changed the field's frame: it draws at once in its new place,
    // not at its next animation step.
    view_->Refresh();
    if (map_->IsVisible()) map_->Refresh();
}

void CombatWin::TellPanel(bool shown) {
    map_->SetOrderPanelShown(shown);
    view_->SetOrderPanelShown(shown);
}

void CombatWin::ToggleOrderPanel() {
    orderPanel_ = !orderPanel_;
    if (!orderPanel_) {
        ShowPane(status_, false);
        ShowPane(prompt_, false);
        // The range reaches past the order buttons to cover the fighter and formation ones as
        // well.
        ShowControls(kFirstOrder, kLastFormation, false);
        TellPanel(false);
        return;
    }
    ShowPane(status_, true);
    ShowPane(prompt_, true);
    ShowControls(kFirstOrder, kLastOrder, true);
    // With the map hidden the frames are left alone; ToggleMap passes the panel state on when the
    // map returns.
    if (mapShown_) TellPanel(true);
}

void CombatWin::ToggleFighterPanel() {
    fighterPanel_ = !fighterPanel_;
    // Closing hides just these four buttons. Status, prompt and frames stay, for the order panel
    // or OnSelectionChanged to deal with.
    if (!fighterPanel_) {
        ShowControls(kFirstFighter, kLastFighter, false);
        return;
    }
    ShowPane(status_, true);
    ShowPane(prompt_, true);
    ShowControls(kFirstFighter, kLastFighter, true);
    if (mapShown_) TellPanel(true);
}

void CombatWin::ToggleFormationPanel() {
    formationPanel_ = !formationPanel_;
    if (!formationPanel_) {
        ShowControls(kFirstFormation, kLastFormation, false);
        return;
    }
    ShowPane(status_, true);
    ShowPane(prompt_, true);
    ShowControls(kFirstFormation, kLastFormation, true);
    if (mapShown_) TellPanel(true);
}

void CombatWin::ToggleMap() {
    mapShown_ = !mapShown_;
    if (!mapShown_) {
        ShowPane(map_, false);
        // View and map are told that the panels are gone while the flags keep their values, so the
        // next toggle can restore the layout.
        map_->SetOrderPanelShown(false);
        map_->SetSidePaneShown(false);
        view_->SetOrderPanelShown(false);
        view_->SetSidePaneShown(false);
        return;
    }
    ShowPane(map_, true);
    if (orderPanel_ || fighterPanel_ || formationPanel_) TellPanel(true);
    if (sidePane_) {
        map_->SetSidePaneShown(true);
        view_->SetSidePaneShown(true);
    }
}

void CombatWin::ToggleSidePane() {
    sidePane_ = !sidePane_;
    if (!sidePane_) {
        ShowPane(side_, false);
        map_->SetSidePaneShown(false);
        view_->SetSidePaneShown(false);
        return;
    }
    ShowPane(side_, true);
    // The side pane itself appears either way, but the frames make room for it just while the map
    // is shown.
    if (mapShown_) {
        map_->SetSidePaneShown(true);
        view_->SetSidePaneShown(true);
    }
}
