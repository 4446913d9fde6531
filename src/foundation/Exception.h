// The base of every failure the game throws: a fixed message carried to the catch block that shows it.
#pragma once

#include <string>

class Exception {
public:
    // The message is a fixed text that outlives the exception; it is not copied.
    explicit Exception(const char* message = nullptr) noexcept : message_(message) {}
    virtual ~Exception() = default;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    // The message, or an empty text when the exception was built without one.
    const char* GetMessage() const noexcept { return message_ ? message_ : ""; }

private:
    const char* message_;
};

// A message made at run time, kept to the end of the program so an exception can carry it: for
// the few refusals that end start-up or name a file. Each text is kept once, so a program that
// refuses the same file again and again does not grow.
const char* KeepMessage(std::string text);
