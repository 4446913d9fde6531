// The installed game context, and the calls of the floors below the game that go to it.
#include "universe/GameContext.h"

#include "foundation/Report.h"

namespace {
GameContext* gContext = nullptr;

// A program that never installed the game's context runs no game; its calls are reported.
bool Installed() {
    ORV_ASSERT(gContext != nullptr);
    return gContext != nullptr;
}
}  // namespace

void SetGameContext(GameContext* context) { gContext = context; }

int32_t TakeObjectId() { return Installed() ? gContext->TakeObjectId() : 0; }
int32_t GetObjectCounter() { return Installed() ? gContext->GetObjectCounter() : 0; }
void SetObjectCounter(int32_t value) {
    if (Installed()) gContext->SetObjectCounter(value);
}

int32_t TakeInstallationId() { return Installed() ? gContext->TakeInstallationId() : 0; }
void NoteInstallationId(int32_t id) {
    if (Installed()) gContext->NoteInstallationId(id);
}

bool IsGameRunning() { return gContext != nullptr && gContext->IsGameRunning(); }
void SetGameRunning(bool running) {
    if (Installed()) gContext->SetGameRunning(running);
}

int32_t GetLocalPlayerIndex() { return gContext != nullptr ? gContext->GetLocalPlayerIndex() : 0; }

void AnnounceMeeting(BattleMeeting& meeting) {
    if (gContext != nullptr) gContext->AnnounceMeeting(meeting);
}
