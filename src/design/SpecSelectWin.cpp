// The species selection screen and the state machine that orders its animations.
#include "design/SpecSelectWin.h"

#include <algorithm>
#include <utility>

#include "rules/RaceResource.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "foundation/ImageFiles.h"
#include "game/P_RaceInfo.h"
#include "game/PacketStream.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "ui/Window.h"
#include "foundation/StringListId.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{11000, 17, "species selection: captions, standard species names"};

// Group() of a species is added to the figure-forward, portrait-close and figure-back bases, so
// each of those starts a run of sounds; the portrait-open and accept numbers are played as they
// stand.
constexpr int32_t kFigureForwardSound = 20000;
constexpr int32_t kPortraitOpenSound = 20100;
constexpr int32_t kPortraitCloseSound = 20200;
constexpr int32_t kFigureBackSound = 20300;
constexpr int32_t kAcceptSound = 37100;
constexpr int32_t kCustomBackground = 11001;

}  // namespace

// Start begins the ambience and no other function here stops it, so it has to end with the screen.
SpecSelectWin::~SpecSelectWin() { StopSound(kAmbience); }

// Folds species indexes into sound groups: 0 and 1 share a group, as do 3 and 4, and 6 and 7. For
// example 2 gives 2-1 = 1, 4 gives 4-1-1 = 2, and 7 gives 7-1-1-1 = 4.
int32_t SpecSelectWin::Group(int32_t species) {
    return species - (species > 0 ? 1 : 0) - (species > 3 ? 1 : 0) - (species > 6 ? 1 : 0);
}

// An index out of range gives the nearest end of the array instead of failing, so callers that
// must tell "nothing chosen" apart test chosen_ < 0 themselves.
const Racetmpl& SpecSelectWin::Standard(int32_t index) const {
    return standard_[std::clamp(index, 0, kStandardCount - 1)];
}

// Null means no such species, which also covers an empty list. The pointer is borrowed from
// custom_, so don't use it after that entry is erased.
const Racetmpl* SpecSelectWin::GetCustom(int32_t index) const {
    if (index < 0 || index >= CountCustom()) return nullptr;
    return custom_[static_cast<size_t>(index)].get();
}

void SpecSelectWin::Start() {
    PlayCDTrack(3);
    PlaySound(kAmbience, true);
    for (int32_t i = 0; i < kStandardCount; ++i) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i)));
        // The cast yields null both for an absent resource and for one of another type, and either
        // stops the screen from opening.
        if (resource == nullptr) throw Exception("missing standard species");
        standard_[i] = resource->GetRace();
    }
    for (int32_t id = kFirstSpeciesButton; id < kFirstSpeciesButton + kStandardCount; ++id) ListenTo(id);
    for (int32_t id = kFirstFigure; id < kFirstFigure + kStandardCount; ++id) ListenTo(id);
    // Portrait panes start hidden; StartPortrait shows the one in use.
    for (int32_t id = kFirstPortrait; id <= kLastAnimation; ++id) {
        ListenTo(id);
        AnimationPane(id).Show(false);
    }
    for (int32_t id : {kPrevious, kNext, kDelete, kDesign, kAccept, kBack, kStandardTab, kCustomTab}) ListenTo(id);
    RequireControl<TextLabel>(kName);
    RequireControl<Stxtpane>(kDescription);

    // The list has to be loaded before SetTabs, which enables the custom tab only when it is not
    // empty.
    custom_ = SpeciesFile::Load();
    SetTabs();
    RequireControl<Button>(kDelete).Enable(false);
    // Opens on the species with index 2 by the same path as a press of its button, so its figure
    // and portrait animate in as usual.
    ChooseStandardSpecies(kFirstSpeciesButton + 2);
}

Animation& SpecSelectWin::AnimationPane(int32_t id) const { return RequireControl<Animation>(id); }

// Call this again whenever customMode_ changes or custom_ becomes empty, since both tabs are drawn
// from those two values.
void SpecSelectWin::SetTabs() {
    RequireControl<Button>(kStandardTab).SetPressed(!customMode_);
    Button& custom = RequireControl<Button>(kCustomTab);
    custom.SetPressed(customMode_);
    custom.Enable(!custom_.empty());
    custom.Refresh();
    RequireControl<Button>(kStandardTab).Refresh();
}

void SpecSelectWin::OnCommand(int32_t message, void* /*data*/) {
    if (message >= kFirstSpeciesButton && message < kFirstSpeciesButton + kStandardCount) {
        ChooseStandardSpecies(message);
    } else if ((message >= kFirstFigure && message < kFirstFigure + kStandardCount) ||
               (message >= kFirstPortrait && message <= kLastAnimation)) {
        OnAnimationDone(message);
    } else if (message == kPrevious) {
        CycleSpecies(-1);
    } else if (message == kNext) {
        CycleSpecies(1);
    } else if (message == kDelete) {
        AskToDelete();
    } else if (message == kDesign) {
        DesignSpecies();
    } else if (message == kAccept) {
        Accept();
    } else if (message == kBack) {
        ScreenHost::Get()->SetScreen(ScreenId::Start, true);
    } else if (message == kStandardTab) {
        SetCustomMode(false);
    } else if (message == kCustomTab && !custom_.empty()) {
        SetCustomMode(true);
    }
}

// chosen_ changes at once, while figure_ stays on the species still on stage until it has gone
// back. With 2 shown and 5 pressed, the portrait of 2 closes, figure 2 retreats, and only then
// does OnAnimationDone bring 5 forward. A press while the portrait is closing just changes the
// target.
void SpecSelectWin::ChooseStandardSpecies(int32_t id) {
    const int32_t species = id - kFirstSpeciesButton;
    if (species < 0 || species >= kStandardCount || species == chosen_) return;
    // OnAnimationDone disables the button of a species that has come forward, so the one being
    // left must be enabled again.
    if (chosen_ >= 0) RequireControl<Button>(kFirstSpeciesButton + chosen_).Enable(true);
    chosen_ = species;
    switch (state_) {
        case kIdle:
            state_ = kFigureForward;
            figure_ = &AnimationPane(kFirstFigure + species);
            figure_->PlayForward(0, false);
            // The sound of the species that comes forward.
            PlaySound(kFigureForwardSound + Group(species), false);
            break;
        // An interrupted animation is reversed from the frame it has reached, so the picture does
        // not jump.
        case kFigureForward:
            state_ = kFigureBack;
            figure_->PlayBackward(figure_->GetCurrentFrame(), false);
            break;
        case kPortraitOpening:
            state_ = kPortraitClosing;
            portrait_->PlayBackward(portrait_->GetCurrentFrame(), false);
            break;
        case kShown:
            if (portrait_ != nullptr) {
                // Takes the group from figure_, because chosen_ already names the new species
                // while the portrait being closed belongs to the old one.
                PlaySound(kPortraitCloseSound + Group(figure_->GetId() - kFirstFigure), false);
                state_ = kPortraitClosing;
                portrait_->PlayBackward(0, false);
            }
            ClearTexts();
            break;
        case kFigureBack:
            // Choosing the retreating species again turns its figure round at the current frame.
            // For any other species the retreat runs to its end, and the new figure starts from
            // there.
            if (figure_->GetId() == kFirstFigure + species) {
                state_ = kFigureForward;
                figure_->PlayForward(figure_->GetCurrentFrame(), false);
            }
            break;
        default:
            break;
    }
}

// portrait_ keeps pointing at the hidden pane, so a second call is harmless.
void SpecSelectWin::HidePortrait() {
    if (portrait_ == nullptr) return;
    portrait_->Show(false);
    portrait_->Enable(false);
}

// The old pane is hidden before the new one is shown, which keeps a single portrait visible; it
// also works when both are the same pane.
void SpecSelectWin::StartPortrait(int32_t id) {
    HidePortrait();
    portrait_ = &AnimationPane(id);
    portrait_->Show(true);
    portrait_->Enable(true);
    portrait_->PlayForward(0, false);
}

int32_t SpecSelectWin::CustomPortraitId() const {
    const Racetmpl* race = GetCustom(shownCustom_);
    // A picture number outside 1 to kMaxPicture is pulled to the nearer end, and a missing species
    // counts as picture 1. Picture 0 therefore gives kFirstCustomPortrait + 1.
    const int32_t picture = race != nullptr ? std::clamp<int32_t>(race->GetPicture(), 1, SpeciesFile::kMaxPicture) : 1;
    return kFirstCustomPortrait + picture;
}

// What follows depends on state_, not on which pane finished; id serves only to pick the sound of
// a figure that has gone back. A new animation must therefore be started together with the
// matching state.
void SpecSelectWin::OnAnimationDone(int32_t id) {
    switch (state_) {
        case kFigureForward:
            RequireControl<Button>(kFirstSpeciesButton + chosen_).Enable(false);
            RequireControl<Button>(kFirstSpeciesButton + chosen_).Refresh();
            StartPortrait(kFirstPortrait + chosen_);
            state_ = kPortraitOpening;
            break;
        case kPortraitOpening:
            PlaySound(kPortraitOpenSound, false);
            state_ = kShown;
            ShowTexts(Standard(chosen_));
            break;
        case kPortraitClosing:
            state_ = kFigureBack;
            figure_->PlayBackward(0, false);
            break;
        case kFigureBack:
            PlaySound(kFigureBackSound + Group(id - kFirstFigure), false);
            // With the stage empty, the wish recorded meanwhile is carried out: the custom display
            // if that mode was switched on, otherwise whichever species chosen_ now names.
            if (customMode_) {
                state_ = kIdle;
                ShowCustomDisplay(true);
            } else {
                state_ = kFigureForward;
                figure_ = &AnimationPane(kFirstFigure + chosen_);
                figure_->PlayForward(0, false);
                PlaySound(kFigureForwardSound + Group(chosen_), false);
            }
            break;
        case kCustomOpening:
            if (!customMode_) break;
            PlaySound(kPortraitOpenSound, false);
            state_ = kCustomShown;
            if (const Racetmpl* race = GetCustom(shownCustom_)) ShowTexts(*race);
            break;
        case kCustomClosing:
            // A custom portrait closes either to leave custom mode or to make way for another
            // species. In the second case shownCustom_ already holds the new index, and
            // CustomPortraitId reads it here.
            if (!customMode_) {
                ShowCustomDisplay(false);
            } else {
                ClearTexts();
                state_ = kCustomOpening;
                StartPortrait(CustomPortraitId());
            }
            break;
        default:
            break;
    }
}

// Only starts the change; the displays swap when the running animations end. Going to custom, the
// standard portrait closes and the figure retreats first, unless the state is kIdle, when the swap
// is immediate. States already on their way back need nothing, as OnAnimationDone looks at
// customMode_ when they finish.
void SpecSelectWin::SetCustomMode(bool on) {
    if (on == customMode_) return;
    customMode_ = on;
    SetTabs();
    for (int32_t i = 0; i < kStandardCount; ++i) {
        // The button of the species on show stays disabled.
        const bool enable = !on && !(i == chosen_ && state_ == kShown);
        RequireControl<Button>(kFirstSpeciesButton + i).Enable(enable);
    }
    Button& remove = RequireControl<Button>(kDelete);
    // Only custom species can be deleted, so the button follows the mode.
    remove.Enable(on);
    remove.Refresh();
    if (on) {
        switch (state_) {
            case kShown:
                state_ = kPortraitClosing;
                portrait_->PlayBackward(0, false);
                ClearTexts();
                break;
            case kPortraitOpening:
                state_ = kPortraitClosing;
                portrait_->PlayBackward(portrait_->GetCurrentFrame(), false);
                break;
            case kFigureForward:
                state_ = kFigureBack;
                figure_->PlayBackward(figure_->GetCurrentFrame(), false);
                break;
            case kIdle:
                ShowCustomDisplay(true);
                break;
            default:
                break;
        }
        return;
    }
    if (state_ == kCustomShown) portrait_->PlayBackward(0, false);
    if (state_ == kCustomOpening) portrait_->PlayBackward(portrait_->GetCurrentFrame(), false);
    ClearTexts();
    // Set whatever was running, even a standard animation not yet finished: the next one to end
    // then finds customMode_ off and restores the standard display.
    state_ = kCustomClosing;
}

void SpecSelectWin::ShowCustomDisplay(bool show) {
    Window* window = GetWindow();
    if (show) {
        for (int32_t i = 0; i < kStandardCount; ++i) {
            Animation& figure = AnimationPane(kFirstFigure + i);
            figure.Enable(false);
            figure.Show(false);
        }
        // The state is set along with the portrait's start, so that its end is taken as
        // kCustomOpening and brings up the texts.
        state_ = kCustomOpening;
        StartPortrait(CustomPortraitId());
        window->SetBackground(GetResFile(0), kCustomBackground);
    } else {
        customMode_ = false;
        for (int32_t i = 0; i < kStandardCount; ++i) {
            Animation& figure = AnimationPane(kFirstFigure + i);
            figure.Enable(true);
            figure.Show(true);
        }
        ClearTexts();
        HidePortrait();
        window->SetBackground(GetResFile(0), kSpec.windowId);
        // The last figure comes forward again from its first frame, and the usual steps then
        // reopen the portrait and texts. Without a figure the screen waits in kIdle for a choice.
        if (figure_ != nullptr) {
            state_ = kFigureForward;
            figure_->PlayForward(0, false);
        } else {
            state_ = kIdle;
        }
    }
    window->Refresh();
}

// Does nothing in other states; in particular, a portrait already closing is left to finish, and
// OnAnimationDone then opens whatever shownCustom_ names.
void SpecSelectWin::CloseCustomPortrait() {
    if (state_ == kCustomShown) {
        state_ = kCustomClosing;
        portrait_->PlayBackward(0, false);
        ClearTexts();
    } else if (state_ == kCustomOpening) {
        state_ = kCustomClosing;
        portrait_->PlayBackward(portrait_->GetCurrentFrame(), false);
    }
}

// Both modes wrap at the ends: with three custom species, 2 + 1 = 3 becomes 0, and 0 - 1 = -1
// becomes 2.
void SpecSelectWin::CycleSpecies(int32_t step) {
    if (!customMode_) {
        int32_t next = chosen_ + step;
        if (next < 0) next = kStandardCount - 1;
        if (next >= kStandardCount) next = 0;
        ChooseStandardSpecies(kFirstSpeciesButton + next);
        return;
    }
    if (custom_.empty()) return;
    int32_t next = shownCustom_ + step;
    if (next < 0) next = CountCustom() - 1;
    if (next >= CountCustom()) next = 0;
    // With a single custom species the step wraps onto itself, and its portrait would close and
    // reopen for nothing.
    if (next == shownCustom_) return;
    CloseCustomPortrait();
    shownCustom_ = next;
}

void SpecSelectWin::AskToDelete() {
    const Racetmpl* race = customMode_ ? GetCustom(shownCustom_) : nullptr;
    if (race == nullptr) return;
    ConfirmDlg::Question question;
    question.text = ConfirmDlg::Format(ConfirmDlg::kAskDeleteSpecies, {race->GetName().Chars()});
    question.keepCaption = ConfirmDlg::kKeepSpecies;
    question.confirmCaption = ConfirmDlg::kDeleteSpecies;
    question.pressed = RequireControl<Button>(kDelete).GetFrameRect();
    // The screen is looked up again when the answer comes, as any handler of the dialog would.
    question.confirmed = [index = shownCustom_, name = race->GetName()] {
        ScreenHost* app = ScreenHost::Get();
        if (auto* screen = app != nullptr ? dynamic_cast<SpecSelectWin*>(app->GetScreen()) : nullptr) {
            screen->DeleteSpecies(index, name);
        }
    };
    ConfirmDlg::Ask(std::move(question));
}

// Acts only if custom mode is still on and the index still holds a species of the name that was
// asked about; otherwise the answer is dropped.
void SpecSelectWin::DeleteSpecies(int32_t index, const StringC& name) {
    const Racetmpl* race = customMode_ ? GetCustom(index) : nullptr;
    if (race == nullptr || !(race->GetName() == name)) return;
    // race dangles from here on, so nothing below may use it.
    custom_.erase(custom_.begin() + index);
    // The file is rewritten whole; a failed rewrite keeps the old file (and the species next time).
    SpeciesFile::Save(custom_);
    // After the last entry goes, the view moves to the one before: with three species and index 2
    // shown, the count falls to 2 and the index to 1. Elsewhere the index stays and names the
    // species that moved up.
    if (shownCustom_ == CountCustom() && shownCustom_ > 0) --shownCustom_;
    if (!custom_.empty()) {
        CloseCustomPortrait();
        return;
    }
    // No custom species is left to show, so the screen returns to the standard ones; custom_ is
    // already empty, which disables the custom tab.
    SetCustomMode(false);
    SetTabs();
}

void SpecSelectWin::DesignSpecies() {
    ScreenHost* app = ScreenHost::Get();
    if (customMode_) {
        const Racetmpl* race = GetCustom(shownCustom_);
        if (race == nullptr) return;
        // The host gets the template before the screen changes, so it is in place when the design
        // screen is opened.
        app->SetRaceTemplate(*race);
    } else {
        if (chosen_ < 0) return;
        app->SetRaceTemplate(Standard(chosen_));
    }
    app->SetScreen(ScreenId::SpeciesDesign, true);
}

void SpecSelectWin::Accept() {
    // A standard species must have been chosen even in custom mode, although the custom one is
    // then sent.
    if (chosen_ < 0) return;
    const Racetmpl* race = customMode_ ? GetCustom(shownCustom_) : &Standard(chosen_);
    if (race == nullptr) return;
    {
        P_RaceInfo packet(*race);
        SendPacket(packet, true);
    }
    PlaySound(kAcceptSound, false);
    ScreenHost::Get()->SetScreen(ScreenId::Setup, true);
}

void SpecSelectWin::ShowTexts(const Racetmpl& race) { SetTexts(race.GetName(), race.GetDescription()); }

void SpecSelectWin::ClearTexts() { SetTexts(StringC(), StringC()); }

// Name and description change together, and empty strings blank both; each control is refreshed
// after its new text is set.
void SpecSelectWin::SetTexts(const StringC& name, const StringC& description) {
    TextLabel& label = RequireControl<TextLabel>(kName);
    label.SetText(name);
    label.Refresh();
    Stxtpane& pane = RequireControl<Stxtpane>(kDescription);
    pane.SetText(description);
    pane.Refresh();
}
