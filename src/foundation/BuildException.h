// A failure of the resource builder: its fixed message and the name of the file or folder at fault.
#pragma once

#include <string>
#include <utility>

#include "foundation/Exception.h"

class BuildException : public Exception {
public:
    static constexpr const char* kMissingFolder = "Can't Find This Path";
    static constexpr const char* kMissingFile = "Couldn't open this file";
    static constexpr const char* kBadPicture = "Not a picture the builder can read";

    BuildException(const char* message, std::string name)
        : Exception(message), name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};
