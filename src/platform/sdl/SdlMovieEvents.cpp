// Movie input from SDL's event queue.
#include "platform/sdl/SdlMovieEvents.h"

#include <SDL.h>

#include "platform/Termination.h"

namespace platform {

// Keys, text and mouse events are one block of SDL's event numbers.
constexpr Uint32 kFirstInput = SDL_KEYDOWN;
constexpr Uint32 kLastInput = SDL_MOUSEWHEEL;

void SdlMovieEvents::FlushInput() {
    SDL_PumpEvents();
    SDL_FlushEvents(kFirstInput, kLastInput);
}

MovieInput SdlMovieEvents::TakeInput() {
    // A termination request stays noted for the main loop, as a quit event stays queued.
    if (IsTerminationRequested()) return MovieInput::Quit;
    SDL_PumpEvents();
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return MovieInput::Quit;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, kFirstInput, kLastInput) <= 0) {
        return MovieInput::None;
    }
    switch (event.type) {
        case SDL_KEYDOWN: return MovieInput::Key;
        case SDL_MOUSEBUTTONDOWN: return MovieInput::Button;
        default: return MovieInput::Ignored;
    }
}

void SdlMovieEvents::Wait(uint32_t ms) {
    // Not a wait for events: those a movie leaves queued would wake it at once.
    SDL_Delay(ms);
}

}  // namespace platform
