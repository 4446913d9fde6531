// The shell's player feedback.
#include "shell/ShellFeedback.h"

#include "shell/OrvApp.h"

void ShellFeedback::SetScreen(int32_t screen, bool remember) {
    if (OrvApp* app = OrvApp::GetApp()) app->SetScreen(screen, remember);
}
