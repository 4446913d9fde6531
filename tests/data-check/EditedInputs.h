// The shipped data/ copied into the working folder and edited a line at a time, then compiled by
// buildres itself (every floor linked, so the lists the code declares are the game's).
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace edited {

namespace fs = std::filesystem;

// The repository's data/, beside tests/.
inline const fs::path kInputs = fs::path(ORV_TEST_DATA_DIR).parent_path().parent_path() / "data";

struct Outcome {
    int status = -1;
    std::string said;
};

// A command's status and what it says on either stream.
inline Outcome Run(const std::string& command) {
    Outcome run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.said += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// buildres on the inputs in "in", into "out", with the operations given.
inline Outcome Buildres(const std::string& operations) {
    return Run(std::string(ORV_BUILDRES) + " --inputs in --out out " + operations);
}

inline std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
}

// A fresh copy of data/ in "in" and no "out".
inline void CopyInputs() {
    fs::remove_all("in");
    fs::remove_all("out");
    fs::copy(kInputs, "in", fs::copy_options::recursive);
}

// In the input's n-th line holding `marker` (from 1), the first `from` becomes `to`; the line's number.
inline int Edit(const std::string& input, const std::string& marker, int nth, const std::string& from,
                const std::string& to) {
    std::vector<std::string> lines = Lines(fs::path("in") / input);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(marker) == std::string::npos || --nth > 0) continue;
        const size_t at = lines[i].find(from);
        if (at == std::string::npos) break;
        lines[i].replace(at, from.size(), to);
        WriteLines(fs::path("in") / input, lines);
        return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << input << " has no line " << nth << " holding \"" << marker << "\" and \"" << from << "\"";
    return 0;
}

// buildres refused the data, naming the input's line and, after it, the reason.
inline void ExpectRefusedOnLine(const Outcome& run, const std::string& input, int line, const std::string& reason) {
    EXPECT_EQ(run.status, 1) << run.said;
    const std::string place = input + ", line " + std::to_string(line) + ", record ";
    const size_t at = run.said.find(place);
    EXPECT_NE(at, std::string::npos) << run.said;
    EXPECT_TRUE(at != std::string::npos && run.said.find(": " + reason, at) != std::string::npos) << run.said;
}

}  // namespace edited
