// Opening screens and dialogs, and what their controllers share.
#include "screens/ScreenController.h"

#include <exception>
#include <memory>
#include <string>

#include "empire/player.h"
#include "foundation/Broadcaster.h"
#include "foundation/Exception.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "draw/Display.h"
#include "ui/ToolkitHost.h"
#include "draw/OrvCursor.h"
#include "draw/OrvLook.h"

namespace {

// Builds a screen in one guarded sequence: window, background, cursor, controller, Start, Show. An
// Exception or std::exception on the way is reported and ends in a null result. The Listen methods
// connect a controller to its controls and the model; a missing control throws, which during Start
// lands in Open's handlers. A spec without a look palette borrows the colours of the screen on
// show, or look palette 0 when there is none.
Gxpal* PaletteOf(const ScreenSpec& spec) {
    if (spec.lookPalette != ScreenSpec::kScreenPalette) return OrvLook::GetLookPalette(spec.lookPalette);
    // A dialog over a screen keeps the screen's colours.
    ToolkitHost* app = ToolkitHost::Get();
    Window* screen = app != nullptr ? app->GetScreenWindow() : nullptr;
    return screen != nullptr ? screen->GetPalette() : OrvLook::GetLookPalette(0);
}

void ReportFailure(const char* caught, const ScreenSpec& spec) {
    ReportError(caught, "ScreenController", __LINE__);
    ReportError(spec.failureText, "ScreenController", __LINE__);
}

}  // namespace

ScreenController* ScreenController::Open(const ScreenSpec& spec, const Maker& make) {
    Window* window = nullptr;
    std::unique_ptr<ScreenController> controller;
    try {
        window = Window::Open(spec.windowId, PaletteOf(spec), GetMainOffscreen());
        if (spec.background) window->SetBackground(GetResFile(0), spec.windowId);
        if (ToolkitHost* app = ToolkitHost::Get(); app != nullptr && app->GetCursor() != nullptr) {
            app->GetCursor()->SetCursor(spec.cursor);
        }
        // From here the controller holds the window's one reference.
        controller.reset(make(window));
        // Cleared so that a throw from Start cannot make the cleanup below release a reference the
        // controller already holds.
        window = nullptr;
        if (controller == nullptr) throw Exception("no controller");
        controller->Start();
        // Shown only after Start has succeeded, so a half-filled window never appears.
        controller->GetWindow()->Show(true);
        return controller.release();
    } catch (const Exception& e) {
        ReportFailure(e.GetMessage(), spec);
    } catch (const std::exception& e) {
        ReportFailure(e.what(), spec);
    }
    controller.reset();
    // Still set only when the failure came after the window opened but before the maker returned.
    if (window != nullptr) window->Release();
    return nullptr;
}

void ScreenController::ThrowMissingControl(int32_t id) {
    // The id goes into the report because the exception carries only a fixed text.
    ReportError(("the window has no control " + std::to_string(id)).c_str(), "ScreenController", __LINE__);
    throw Exception("A control of the window is missing");
}

void ScreenController::ListenTo(int32_t controlId) {
    Window* window = GetWindow();
    // A control that exists but is no Broadcaster also casts to null and counts as missing.
    auto* control = window != nullptr ? dynamic_cast<Broadcaster*>(window->FindById(controlId)) : nullptr;
    if (control == nullptr) ThrowMissingControl(controlId);
    control->AddListener(this);
}

void ScreenController::ListenToLocalPlayer() {
    // Binds to the player who is local at this call; a later change of local player needs another
    // call.
    if (player* local = GetLocalPlayer()) local->AddListener(this);
}

void ScreenController::ListenToGame() {
    if (Game* game = GetGame()) game->AddListener(this);
}
