// A folder of the build tree for the files one benchmark writes, removed with them when it goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class BenchScratch {
public:
    BenchScratch() {
        std::string pattern = (std::filesystem::path(ORV_BUILD_DIR) / "orvbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder in " ORV_BUILD_DIR);
        path_ = pattern;
    }
    ~BenchScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchScratch(const BenchScratch&) = delete;
    BenchScratch& operator=(const BenchScratch&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
