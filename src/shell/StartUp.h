// Start-up and shut-down of the game program: every global service built in a fixed order, and
// taken down again in reverse, also after a start-up that failed half-way.
#pragma once

#include <memory>

namespace platform {
class Presenter;
}

// Builds, in order: the report logs, the class registrations, the resource files, the look, the
// screen (shown through the presenter) and its main offscreen, the fonts, the player feedback and
// the application object. Throws Exception ("Couldn't initialize the app", "Couldn't initialize
// resources" or "Couldn't initialize OrvLook", or the failing step's own) when a step fails.
void InitApp(std::unique_ptr<platform::Presenter> presenter);
// Deletes what exists of it, the application object first.
void CleanUpApp();
