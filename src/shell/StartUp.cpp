// Start-up and shut-down.
#include "shell/StartUp.h"

#include <string>

#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/PlayerFeedback.h"
#include "game/RegisterClassFactories.h"
#include "platform/EventSource.h"
#include "platform/Presenter.h"
#include "shell/ScreenTable.h"
#include "draw/Display.h"
#include "shell/DisplayMovieScreen.h"
#include "draw/MovieScreen.h"
#include "shell/OrvApp.h"
#include "draw/OrvLook.h"
#include "draw/OutOfMemory.h"
#include "shell/ShellFeedback.h"
#include "draw/SoundManager.h"
#include "ui/PaneClass.h"
#include "shell/RegisterScreenPaneClasses.h"
#include "ui/RegisterPaneClasses.h"
#include "wiring/WireModel.h"

namespace {

// Owns the objects that InitApp builds and CleanUpApp destroys. Both reach the same set through
// the static in Built, so a throw part-way through InitApp leaves the earlier members filled, and
// CleanUpApp can still release them; resetting an empty member does nothing. The movie output and
// the player feedback are installed as raw pointers, so CleanUpApp uninstalls each before it
// deletes the object behind it.
struct Services {
    std::unique_ptr<ResourceFiles> resources;
    std::unique_ptr<OrvLook> look;
    std::unique_ptr<DisplayMovieScreen> movieScreen;
    std::unique_ptr<ShellFeedback> feedback;
    std::unique_ptr<OrvApp> app;
};

Services& Built() {
    static Services services;
    return services;
}

}  // namespace

void InitApp(std::unique_ptr<platform::Presenter> presenter, platform::MovieEvents* movieEvents) {
    Services& built = Built();
    InstallOutOfMemoryHandler();
    OpenLogFiles();
    // Both registries are reset before the registration calls below, which would otherwise lose
    // their entries again.
    ResetClassRegistry();
    ResetPaneClasses();
    RegisterClassFactories();
    WireModel();
    RegisterPaneClasses();
    RegisterScreenPaneClasses();
    RegisterScreens();
    try {
        built.resources = std::make_unique<ResourceFiles>();
    } catch (const Exception& e) {
        ReportError(e.GetMessage(), "Main", __LINE__);
        // The joined string is a temporary that dies with this statement, so the exception gets
        // the text that KeepMessage returns, not a pointer into the temporary.
        throw Exception(KeepMessage(std::string("Couldn't initialize resources: ") + e.GetMessage()));
    }
    built.look = std::make_unique<OrvLook>();
    // The presenter is given away here, and the offscreen is tried only once the display has
    // started.
    if (!StartDisplay(std::move(presenter)) || !InitMainOffscreen()) throw Exception("Couldn't initialize the app");
    platform::Events().ShowSystemCursor(false);
    if (!OrvLook::CreateFonts()) throw Exception(OrvLook::kInitFailed);
    // A sound manager made earlier may hold an output that has been replaced since.
    ResetSoundManager();
    StartSound(true);
    // Without movie events movieScreen stays null and no movie output is installed.
    if (movieEvents != nullptr) {
        built.movieScreen = std::make_unique<DisplayMovieScreen>();
        InstallMovieOutput(built.movieScreen.get(), movieEvents);
    }
    built.feedback = std::make_unique<ShellFeedback>();
    SetPlayerFeedback(built.feedback.get());
    built.app = std::make_unique<OrvApp>();
}

void CleanUpApp() {
    Services& built = Built();
    ShutdownSound();
    built.app.reset();
    InstallMovieOutput(nullptr, nullptr);
    built.movieScreen.reset();
    SetPlayerFeedback(nullptr);
    built.feedback.reset();
    OrvLook::DeleteFonts();
    built.look.reset();
    built.resources.reset();
    ReleaseDisplay();
    // Nothing keeps the audio output, which the program uninstalls after this.
    ResetSoundManager();
    CloseLogFiles();
    // With no handler installed, a failed operator new throws std::bad_alloc again.
    std::set_new_handler(nullptr);
}
