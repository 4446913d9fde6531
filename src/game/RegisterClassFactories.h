// The start-up step that tells the class registry how to make every persistent class of the model
// that is read by class id (resource files, window layouts).
#pragma once

// Called once before any resource file is opened. The shell registers its own classes (windows and
// their panes) right after it.
void RegisterClassFactories();
