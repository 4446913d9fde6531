// Keeps the window's screen and event queue for movies.
#include "draw/MovieScreen.h"

namespace {
MovieScreen* gScreen = nullptr;
platform::MovieEvents* gEvents = nullptr;
}  // namespace

void InstallMovieOutput(MovieScreen* screen, platform::MovieEvents* events) {
    gScreen = screen;
    gEvents = events;
}

MovieScreen* GetMovieScreen() { return gScreen; }
platform::MovieEvents* GetMovieEvents() { return gEvents; }
