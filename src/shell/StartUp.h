// Start-up and shut-down of the game program: every global service built in a fixed order, and
// taken down again in reverse, also after a start-up that failed half-way.
#pragma once

#include <memory>

namespace platform {
class MovieEvents;
class Presenter;
}  // namespace platform

// Builds, in order: the report logs, the class registrations, the resource files, the look, the
// screen (shown through the presenter) and its main offscreen, the fonts, the sound with its music
// (on the installed audio output), the movie screen over the window's movie events (no movies
// without them), the player feedback and the application object. Throws Exception ("Couldn't initialize the app", "Couldn't initialize
// resources" or "Couldn't initialize OrvLook", or the failing step's own) when a step fails.
void InitApp(std::unique_ptr<platform::Presenter> presenter, platform::MovieEvents* movieEvents = nullptr);
// Shuts the sound down, then deletes what exists of it, the application object first.
void CleanUpApp();
