// The silent feedback of headless games and the installed one.
#include "game/PlayerFeedback.h"

#include "foundation/StringC.h"
#include "game/DatedTextMessage.h"
#include "game/Message.h"

namespace {
// Program-wide, not part of a game: the shell installs its own once.
PlayerFeedback gSilent;
PlayerFeedback* gFeedback = nullptr;
}  // namespace

void PlayerFeedback::PostMessage(std::unique_ptr<Message> /*message*/) {}
void PlayerFeedback::PlaySound(int32_t /*soundId*/) {}
void PlayerFeedback::PlayOneOf(std::span<const int32_t> /*soundIds*/) {}
void PlayerFeedback::PlayMovie(const char* /*path*/) {}
void PlayerFeedback::SetScreen(ScreenId /*screen*/, bool /*remember*/) {}
void PlayerFeedback::AutoSaveRefused(const std::string& why) {
    PostMessage(std::make_unique<DatedTextMessage>(StringC(why.c_str())));
}
void PlayerFeedback::AutoSaveKept() {}

PlayerFeedback& GetPlayerFeedback() { return gFeedback ? *gFeedback : gSilent; }

void SetPlayerFeedback(PlayerFeedback* feedback) { gFeedback = feedback; }
