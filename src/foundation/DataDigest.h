// The digest of the data files this program has read: each holder of a data file folds in the
// file's name and bytes as it opens it, so machines whose data would play different games can
// tell before they play one.
#pragma once

#include <cstdint>
#include <string>

class DataDigest {
public:
    // The file's bytes under its game name; a file read again replaces what it gave before.
    static void Read(const std::string& gameName, const std::string& hostPath);
    // FNV-1a over every file read so far, by name order; the offset basis when none was.
    static uint64_t Get();
};
