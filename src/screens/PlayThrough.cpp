// The scripted player.
#include "screens/PlayThrough.h"

#include <cstdio>
#include <utility>

#include "game/AppState.h"
#include "game/Game.h"
#include "platform/EventSource.h"
#include "platform/InputHand.h"
#include "platform/SystemServices.h"
#include "platform/VirtualKey.h"
#include "shell/OrvApp.h"
#include "ui/Pane.h"
#include "ui/View.h"
#include "ui/ValueControl.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

namespace {

// Plays a scripted session through simulated mouse and keyboard input. Start queues the steps,
// each with a test for readiness and an act, and registers for ticks. The acts put gestures into a
// second queue, and Tick empties that queue one gesture at a time before it looks at the front
// step again, so a click is complete before the next test runs. The run ends in Finish when no
// steps are left or in Fail when one takes too long, and both post a quit.
constexpr uint32_t kGestureGapMs = 60;
constexpr uint32_t kTickMs = 20;

OrvApp& App() { return *OrvApp::GetApp(); }

// The application is tested first because App() dereferences it without a check.
bool ScreenIs(int32_t id) { return OrvApp::GetApp() != nullptr && App().GetScreenId() == id && App().GetScreen() != nullptr; }

void Say(const std::string& text) { platform::DebugOutput("Playthrough: " + text + "\n"); }

// Returns the pane just when it could be used now: it must be visible and enabled, and all views
// above it visible. Whether those views are enabled is not asked.
Pane* FindIn(ViewCmnder* controller, int32_t id) {
    if (controller == nullptr || controller->GetWindow() == nullptr) return nullptr;
    Pane* pane = controller->GetWindow()->FindById(id);
    if (pane == nullptr || !pane->IsVisible() || !pane->IsEnabled()) return nullptr;
    // Shown only when every view above it is.
    for (View* view = pane->GetSuperView(); view != nullptr; view = view->GetSuperView()) {
        if (!view->IsVisible()) return nullptr;
    }
    return pane;
}

}  // namespace

PlayThrough::PlayThrough(platform::InputHand& hand) : hand_(hand) {}

PlayThrough::~PlayThrough() { Unregister(); }

Pane* PlayThrough::FindShownControl(int32_t id) {
    if (OrvApp::GetApp() == nullptr) return nullptr;
    // The dialog is searched first, so its control wins over one with the same id on the screen.
    // If the dialog lacks it, the screen's control is still returned.
    if (Pane* pane = FindIn(App().GetDialog(), id)) return pane;
    return FindIn(App().GetScreen(), id);
}

bool PlayThrough::FindControlCentre(int32_t id, int32_t& x, int32_t& y) {
    Pane* pane = FindShownControl(id);
    if (pane == nullptr) return false;
    // The frame's origin is relative to the view above, so the centre is carried up through each
    // superview in turn. Halves round down: origin 10 and width 25 give 22. On failure x and y are
    // left as they were.
    Point point(pane->GetFrameOrigin().x + pane->GetFrameSize().x / 2, pane->GetFrameOrigin().y + pane->GetFrameSize().y / 2);
    for (View* view = pane->GetSuperView(); view != nullptr; view = view->GetSuperView()) view->FromLocal(point);
    x = point.x;
    y = point.y;
    return true;
}

void PlayThrough::Start() {
    startedAt_ = platform::Milliseconds();
    // The steps must be queued before the first tick, since Tick takes an empty queue for a
    // finished run and reports it as passed.
    QueueGame();
    Register();
}

int32_t PlayThrough::MsUntilDue() const { return finished_ ? 1000 : static_cast<int32_t>(kTickMs); }

void PlayThrough::Add(std::string name, std::function<bool()> ready, std::function<bool()> act, uint32_t timeoutMs) {
    steps_.push_back(Step{std::move(name), std::move(ready), std::move(act), timeoutMs});
}

void PlayThrough::WaitFor(std::string name, std::function<bool()> ready, uint32_t timeoutMs) {
    // The act does nothing and succeeds, so the step ends on the first tick that finds it ready.
    Add(std::move(name), std::move(ready), [] { return true; }, timeoutMs);
}

void PlayThrough::Fail(const std::string& why) {
    // The first outcome stands: a failure after the end changes neither the reason nor the result.
    if (finished_) return;
    failure_ = why;
    Say("FAILED: " + why);
    finished_ = true;
    passed_ = false;
    platform::Events().PostQuit();
}

void PlayThrough::Finish() {
    finished_ = true;
    passed_ = true;
    char line[96];
    std::snprintf(line, sizeof line, "passed after %u ms", static_cast<unsigned>(platform::Milliseconds() - startedAt_));
    Say(line);
    platform::Events().PostQuit();
}

void PlayThrough::Tick() {
    if (finished_) return;
    const uint32_t now = platform::Milliseconds();
    // The hand finishes its gestures before the player looks again.
    if (!gestures_.empty()) {
        if (now < nextGestureAt_) return;
        const Gesture gesture = gestures_.front();
        gestures_.pop_front();
        // Set before the switch so that a Pause can overwrite it: a pause of 500 ms replaces the
        // 60 ms gap and is not added to it.
        nextGestureAt_ = now + kGestureGapMs;
        switch (gesture.kind) {
        case Gesture::Kind::Move: hand_.MoveTo(gesture.x, gesture.y); break;
        case Gesture::Kind::Down: hand_.Button(true, gesture.right, gesture.doubleClick); break;
        case Gesture::Kind::Up: hand_.Button(false, gesture.right, false); break;
        case Gesture::Kind::KeyDown: hand_.Key(gesture.key, true); break;
        case Gesture::Kind::KeyUp: hand_.Key(gesture.key, false); break;
        case Gesture::Kind::Text: hand_.Type(gesture.text); break;
        case Gesture::Kind::Pause: nextGestureAt_ = now + gesture.ms; break;
        }
        return;
    }
    if (steps_.empty()) {
        Finish();
        return;
    }
    Step& step = steps_.front();
    // The step's clock starts when Tick first reaches it with no gestures waiting, so the gestures
    // left by the step before don't count against its time.
    if (!stepStarted_) {
        stepStarted_ = true;
        stepStartedAt_ = now;
    }
    if (now - stepStartedAt_ > step.timeoutMs) {
        Fail("step \"" + step.name + "\" waited too long");
        return;
    }
    if (!step.ready()) return;
    // An act that returns false leaves the step in front, to be tried again on a later tick. Its
    // clock keeps running, so the time limit covers the repeats too.
    if (!step.act()) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s (%u ms)", step.name.c_str(), static_cast<unsigned>(now - startedAt_));
    Say(line);
    steps_.pop_front();
    stepStarted_ = false;
}

// Only the move carries the position; the button gestures act wherever the hand then is. Nothing
// is sent until Tick plays the queue.
void PlayThrough::Click(int32_t x, int32_t y, bool right) {
    Gesture move(Gesture::Kind::Move);
    move.x = x;
    move.y = y;
    gestures_.push_back(move);
    Gesture down(Gesture::Kind::Down);
    down.right = right;
    gestures_.push_back(down);
    Gesture up(Gesture::Kind::Up);
    up.right = right;
    gestures_.push_back(up);
}

void PlayThrough::DoubleClick(int32_t x, int32_t y) {
    // A whole single click goes first and the flag is set on the second press, so five gestures
    // are queued: move, down, up, down, up.
    Click(x, y);
    Gesture down(Gesture::Kind::Down);
    down.doubleClick = true;
    gestures_.push_back(down);
    gestures_.push_back(Gesture(Gesture::Kind::Up));
}

bool PlayThrough::ClickControl(int32_t id) {
    int32_t x = 0;
    int32_t y = 0;
    if (!FindControlCentre(id, x, y)) return false;
    Click(x, y);
    return true;
}

void PlayThrough::PressKey(int32_t key) {
    Gesture down(Gesture::Kind::KeyDown);
    down.key = key;
    gestures_.push_back(down);
    Gesture up(Gesture::Kind::KeyUp);
    up.key = key;
    gestures_.push_back(up);
}

void PlayThrough::TypeText(const std::string& text) {
    Gesture typed(Gesture::Kind::Text);
    typed.text = text;
    gestures_.push_back(typed);
}

void PlayThrough::Pause(uint32_t ms) {
    Gesture pause(Gesture::Kind::Pause);
    pause.ms = ms;
    gestures_.push_back(pause);
}

void PlayThrough::QueueGame() {
    constexpr int32_t kNewGame = 31100;
    constexpr int32_t kSinglePlayer = 31105;
    constexpr int32_t kAcceptSpecies = 11800;
    constexpr int32_t kSectors = 10002;
    constexpr int32_t kPlayers = 10003;
    constexpr int32_t kStartGame = 10100;

    // Start-up may take two minutes, twice what the new game is given below.
    WaitFor("the start screen", [] { return ScreenIs(OrvApp::kStartScreen); }, 120000);
    Add("New Game", [] { return FindShownControl(kNewGame) != nullptr; }, [this] { return ClickControl(kNewGame); });
    Add("Single Player", [] { return FindShownControl(kSinglePlayer) != nullptr; },
        [this] { return ClickControl(kSinglePlayer); });
    Add("accept a species", [] { return ScreenIs(6) && FindShownControl(kAcceptSpecies) != nullptr; },
        [this] { return ClickControl(kAcceptSpecies); });
    // The smallest galaxy for two: the arrows step the values down to their least.
    for (int32_t id : {kPlayers, kSectors}) {
        Add(id == kPlayers ? "two players" : "the fewest sectors", [] { return ScreenIs(8); },
            [this, id] {
                auto* control = dynamic_cast<ValueControl*>(FindShownControl(id));
                if (control == nullptr) return false;
                // The act sends one click per try and returns false until the value is at its
                // minimum. A control that steps by one from 5 down to 2 takes three clicks, and
                // the fourth look ends the step.
                if (control->GetValue() <= control->GetMinimum()) return true;
                // The decrement arrow is at the left end of the control.
                int32_t x = 0;
                int32_t y = 0;
                FindControlCentre(id, x, y);
                // Half the width back from the centre is the left edge, and 6 more lands on the
                // arrow: a control 100 wide centred at 300 is clicked at 256.
                Click(x - control->GetFrameSize().x / 2 + 6, y);
                return false;
            });
    }
    Add("Start Game", [] { return ScreenIs(8); }, [this] { return ClickControl(kStartGame); });
    WaitFor("the hub of the new game", [] { return ScreenIs(OrvApp::kHubScreen) && IsGameRunning(); }, 60000);
    Add("the universe screen by its key", [] { return true; }, [this] {
        // The press is just queued here and the act succeeds at once; the wait that follows proves
        // that the key worked.
        PressKey(platform::kKeyF1 + 1);
        return true;
    });
    WaitFor("the universe screen", [] { return ScreenIs(10); });
}
