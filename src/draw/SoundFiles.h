// The fixed table that names the sound file of each sound id.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct SoundFile {
    int32_t id;
    const char* folder;  // under the working folder, ending in a backslash
    const char* file;
};

// Every sound id the game plays, in id order.
std::span<const SoundFile> SoundFiles();

// The path of the id's sound file, the folder followed by the file name; empty for an id that
// is not in the table.
std::string SoundFileName(int32_t soundId);
