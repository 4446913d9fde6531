// Start-up and shut-down.
#include "shell/StartUp.h"

#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/PlayerFeedback.h"
#include "game/RegisterClassFactories.h"
#include "platform/EventSource.h"
#include "platform/Presenter.h"
#include "screens/ScreenTable.h"
#include "shell/Display.h"
#include "shell/OrvApp.h"
#include "shell/OrvLook.h"
#include "shell/ShellFeedback.h"
#include "ui/PaneClass.h"
#include "ui/RegisterPaneClasses.h"

namespace {

struct Services {
    std::unique_ptr<ResourceFiles> resources;
    std::unique_ptr<OrvLook> look;
    std::unique_ptr<ShellFeedback> feedback;
    std::unique_ptr<OrvApp> app;
};

Services& Built() {
    static Services services;
    return services;
}

}  // namespace

void InitApp(std::unique_ptr<platform::Presenter> presenter) {
    Services& built = Built();
    OpenLogFiles();
    ResetClassRegistry();
    ResetPaneClasses();
    RegisterClassFactories();
    RegisterPaneClasses();
    RegisterScreens();
    try {
        built.resources = std::make_unique<ResourceFiles>();
    } catch (const Exception& e) {
        ReportError(e.GetMessage(), "Main", __LINE__);
        throw Exception("Couldn't initialize resources");
    }
    built.look = std::make_unique<OrvLook>();
    if (!StartDisplay(std::move(presenter)) || !InitMainOffscreen()) throw Exception("Couldn't initialize the app");
    platform::Events().ShowSystemCursor(false);
    if (!OrvLook::CreateFonts()) throw Exception(OrvLook::kInitFailed);
    built.feedback = std::make_unique<ShellFeedback>();
    SetPlayerFeedback(built.feedback.get());
    built.app = std::make_unique<OrvApp>();
}

void CleanUpApp() {
    Services& built = Built();
    built.app.reset();
    SetPlayerFeedback(nullptr);
    built.feedback.reset();
    OrvLook::DeleteFonts();
    built.look.reset();
    built.resources.reset();
    ReleaseDisplay();
    CloseLogFiles();
}
