// The shell's player feedback.
#include "shell/ShellFeedback.h"

#include "foundation/Stopwatch.h"
#include "game/Message.h"
#include "screens/MessageBar.h"
#include "shell/OrvApp.h"
#include "draw/OrvMovie.h"
#include "draw/SoundManager.h"

// Passes the game's feedback requests on to the sound manager, the movie player and the
// application object. A message or screen change is dropped while there is no application, and a
// message also while there is no message bar.
void ShellFeedback::PlaySound(int32_t soundId) { ::PlaySound(soundId, false); }

void ShellFeedback::PlayOneOf(std::span<const int32_t> soundIds) {
    // An empty span would make the modulo below divide by zero. The clock picks the entry: at 1000
    // ms with three sounds, 1000 % 3 = 1 plays the second.
    if (soundIds.empty()) return;
    ::PlaySound(soundIds[GetTimeMs() % soundIds.size()], false);
}

void ShellFeedback::PlayMovie(const char* path) {
    if (path == nullptr) return;
    OrvMovie movie(path);
    // Every movie of the game goes black after its last frame.
    movie.Play(false);
}

void ShellFeedback::PostMessage(std::unique_ptr<Message> message) {
    OrvApp* app = OrvApp::GetApp();
    if (app != nullptr && app->GetMessageBar() != nullptr) app->GetMessageBar()->AddMessage(std::move(message));
}

void ShellFeedback::SetScreen(ScreenId screen, bool remember) {
    if (OrvApp* app = OrvApp::GetApp()) app->SetScreen(screen, remember);
}
