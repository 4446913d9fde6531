// Game messages reach the installed feedback; a headless game drops them.
#include <gtest/gtest.h>

#include <vector>

#include "empire/TreatyRecord.h"
#include "foundation/ResourceNotFoundException.h"
#include "game/AnswerMessage.h"
#include "game/PlayerFeedback.h"
#include "support/RecordingFeedback.h"
#include "game/TextMessage.h"

namespace {

using testworld::RecordingFeedback;

struct FeedbackGuard {
    explicit FeedbackGuard(PlayerFeedback* feedback) { SetPlayerFeedback(feedback); }
    ~FeedbackGuard() { SetPlayerFeedback(nullptr); }
};

}  // namespace

TEST(MessageTest, TextMessageShowsOnlyItsTextAndOpensNothing) {
    RecordingFeedback feedback;
    FeedbackGuard guard(&feedback);
    Message::Post(std::make_unique<TextMessage>(StringC("Speed set to 4.")));
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0]->GetText(), "Speed set to 4.");
    feedback.messages[0]->GoTo();
    EXPECT_TRUE(feedback.screens.empty());
}

TEST(MessageTest, UninstalledFeedbackHearsNothingMore) {
    RecordingFeedback feedback;
    {
        FeedbackGuard guard(&feedback);
        EXPECT_EQ(&GetPlayerFeedback(), &feedback);
    }
    EXPECT_NE(&GetPlayerFeedback(), &feedback);
    // The silent feedback takes the message and frees it.
    Message::Post(std::make_unique<TextMessage>(StringC("lost")));
    Message::Post(nullptr);
    EXPECT_TRUE(feedback.messages.empty());
}

TEST(MessageTest, AnAnswerIsPostedWithoutReadingStringData) {
    // The game's step posts it; no string data is loaded here, as in a headless game.
    RecordingFeedback feedback;
    FeedbackGuard guard(&feedback);
    EXPECT_NO_THROW(Message::Post(std::make_unique<AnswerMessage>(1, TreatyRecord::kSupply, AnswerMessage::kAccepted)));
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0]->GetScreen(), ScreenId::Foreign);
    // Only showing it reads the texts.
    EXPECT_THROW(feedback.messages[0]->GetText(), ResourceNotFoundException);
}
