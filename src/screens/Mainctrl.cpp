// The hub screen.
#include "screens/Mainctrl.h"

#include "empire/player.h"
#include "foundation/StringC.h"
#include "game/Game.h"
#include "screens/Overview.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Animation.h"
#include "ui/ControlEvents.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{22100, 8, "hub: button names"};
// A button's label and animation are found by adding these to its id: button 22003 has label 22103
// and animation 22203.
constexpr int32_t kLabelOffset = 100;
constexpr int32_t kAnimationOffset = 200;
// A hovered button's animation shows its lit frames, 50 pictures on.
constexpr int32_t kLitStep = 50;
constexpr int32_t kMainFile = 0;
// The screens of buttons 22001..22007.
constexpr ScreenId kScreens[7] = {ScreenId::Fleets,     ScreenId::Research, ScreenId::Foreign, ScreenId::Domestic,
                                  ScreenId::ShipDesign, ScreenId::Planet,   ScreenId::Options};
}  // namespace

// Button 22003 gives index 2, the foreign screen. Ids out of range give None, so OnCommand can
// pass any leftover message through here.
ScreenId Mainctrl::ScreenOf(int32_t button) {
    if (button < kFirstButton || button > kLastButton) return ScreenId::None;
    return kScreens[button - kFirstButton];
}

void Mainctrl::Start() {
    map_ = &RequireControl<Overview>(kMap);
    for (int32_t id = kFirstButton; id <= kLastButton; ++id) {
        ListenTo(id);
        RequireControl<Pane>(id + kLabelOffset);
        RequireControl<Animation>(id + kAnimationOffset);
    }
    RequireControl<TextLabel>(kDate);
    map_->SetHubForm(true);
    map_->AddListener(this);
    if (player* local = GetLocalPlayer()) local->AddListener(map_);
    PlaySound(kAmbientSound, true);
    for (int32_t id = kFirstButton; id <= kLastButton; ++id) {
        // Used without a null test because the first loop has already required the same ids.
        FindControl<Animation>(id + kAnimationOffset)->PlayForward(0, true);
    }
    hover_.SetPeriod(kHoverMs);
    Periodical::Register();
    // Fills in the date now instead of at the first timed tick.
    Tick();
}

Mainctrl::~Mainctrl() { StopSound(kAmbientSound); }

void Mainctrl::OnCommand(int32_t message, void* data) {
    // The data is read as a button id for these three messages only; with any other it may point
    // to something else.
    const bool carriesId = message == controls::kPointerOver || message == controls::kPressHighlightOn ||
                           message == controls::kPressHighlightOff;
    const int32_t id = carriesId && data != nullptr ? *static_cast<int32_t*>(data) : 0;
    switch (message) {
    case controls::kPointerOver:
        Hover(id);
        return;
    case controls::kPointerLeft:
        Hover(0);
        return;
    case controls::kPressHighlightOn:
        Highlight(id, kLitStep);
        return;
    case controls::kPressHighlightOff:
        Highlight(id, -kLitStep);
        return;
    default:
        break;
    }
    const ScreenId screen = ScreenOf(message);
    if (screen != ScreenId::None) {
        if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(screen, true);
    }
}

// Runs the delay before a label pops up; 0 means no button. Entering a button only restarts the
// clock, and the label appears on a later call for the same button once kHoverMs has passed, so
// the pointer-over message has to repeat while the pointer rests. Going from 22001 to 22002 hides
// the first label and starts the 400 ms again.
void Mainctrl::Hover(int32_t button) {
    if (button == 0) {
        if (hovered_ == 0) return;
        ShowLabel(hovered_, false);
        hovered_ = 0;
        shown_ = false;
        return;
    }
    if (button != hovered_) {
        if (hovered_ != 0) ShowLabel(hovered_, false);
        hovered_ = button;
        shown_ = false;
        hover_.Restart();
        return;
    }
    if (!shown_ && hover_.IsDue()) {
        ShowLabel(hovered_, true);
        shown_ = true;
    }
}

void Mainctrl::ShowLabel(int32_t button, bool visible) {
    Pane* label = FindControl<Pane>(button + kLabelOffset);
    if (label == nullptr) return;
    label->Show(visible);
    // A label on its own plate is a group, whose caption becomes visible only after the group
    // has drawn itself on showing: draw it again with its caption.
    if (visible) label->Refresh();
}

// Moves the animation to its lit or plain pictures and resumes at the same frame, so the motion
// does not jump. The step is relative to the current first picture, so on and off must come in
// pairs: 200 goes to 250 and back to 200.
void Mainctrl::Highlight(int32_t button, int32_t step) {
    if (button < kFirstButton || button > kLastButton) return;
    Animation* animation = FindControl<Animation>(button + kAnimationOffset);
    if (animation == nullptr) return;
    const int32_t frame = animation->GetCurrentFrame();
    animation->SetFrameSource(kMainFile, animation->GetFirstPicture() + step);
    animation->PlayForward(frame, true);
}

void Mainctrl::Tick() {
    Game* game = GetGame();
    TextLabel* date = FindControl<TextLabel>(kDate);
    if (game == nullptr || date == nullptr) return;
    StringC text;
    game->GetDate().Format(text);
    // Rewritten only when the date moved, so an idle hub draws nothing.
    if (text.GetCString() == shownDate_) return;
    shownDate_ = text.GetCString();
    date->SetText(text);
    date->Refresh();
}
