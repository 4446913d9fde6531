// The shell's player feedback.
#include "shell/ShellFeedback.h"

#include "game/Message.h"
#include "screens/MessageBar.h"
#include "shell/OrvApp.h"

void ShellFeedback::PostMessage(std::unique_ptr<Message> message) {
    OrvApp* app = OrvApp::GetApp();
    if (app != nullptr && app->GetMessageBar() != nullptr) app->GetMessageBar()->AddMessage(std::move(message));
}

void ShellFeedback::SetScreen(int32_t screen, bool remember) {
    if (OrvApp* app = OrvApp::GetApp()) app->SetScreen(screen, remember);
}
