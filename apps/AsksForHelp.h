// Whether a command line asks for the usage, which a program then prints and exits with status 0.
#pragma once

#include <string_view>

// "--help" or "-h" anywhere among the words.
inline bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help" || word == "-h") return true;
    }
    return false;
}
