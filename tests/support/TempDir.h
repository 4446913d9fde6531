// A fresh folder for one test, made the working folder while the test runs.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Creates a uniquely named folder and makes it the process's working folder, so relative paths in
// a test land there; the destructor goes back and deletes it with its contents. Nested instances
// must end in reverse order, as each restores the folder it found.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvtest-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        // Leaving comes before deleting, and the error_code overloads keep a failure from throwing
        // out of the destructor.
        std::filesystem::current_path(old_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    static std::string ReadFile(const std::filesystem::path& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::filesystem::path& name, const std::string& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path old_;
};
