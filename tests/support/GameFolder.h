// The folder a test plays the game in, in place of the run folder that every test program and
// every entry shares: the run folder's data seen through links, beside which the game writes its
// own files (the species file, the preferences) into this run's work folder alone.
#pragma once

#include <filesystem>

std::filesystem::path GameFolder();
