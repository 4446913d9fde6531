// The movie player's view of SDL's event queue: keys and clicks end a movie, moves do not,
// earlier input is flushed, and a quit request stays queued for the main loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlMovieEvents.h"

namespace {

void Push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(SdlMovieEvents, SortsInputAndLeavesTheRestQueued) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    platform::SdlMovieEvents events;

    // Input from before the movie goes; other events stay.
    Push(SDL_KEYDOWN);
    Push(SDL_MOUSEBUTTONDOWN);
    Push(SDL_USEREVENT);
    events.FlushInput();
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::None);

    Push(SDL_MOUSEMOTION);
    Push(SDL_KEYUP);
    Push(SDL_MOUSEBUTTONDOWN);
    Push(SDL_KEYDOWN);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::Ignored);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::Ignored);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::Button);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::Key);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::None);

    Push(SDL_QUIT);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::Quit);
    EXPECT_EQ(events.TakeInput(), platform::MovieInput::Quit) << "left for the main loop";
    // What the movie did not look at is still there, in its order.
    SDL_Event left;
    ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(left.type, static_cast<Uint32>(SDL_USEREVENT));
    ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(left.type, static_cast<Uint32>(SDL_QUIT));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
