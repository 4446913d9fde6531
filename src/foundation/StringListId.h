// A string list the code reads, declared where it is read: every read of a list by the code goes
// through one, and each registers itself, so the data compiler knows every list that the program
// it is linked into reads, how many of its entries and who reads them.
#pragma once

#include <cstdint>
#include <vector>

// Where a declaration stands. Made only at namespace scope (or as a static member): a list
// declared inside a function would register only when the function runs, after the data compiler
// has looked, so there it does not compile and the error names the declaration's file and line.
class StringListPlace {
public:
#if defined(__clang__) && __clang_major__ < 17
    // Clang before 17 runs a consteval default argument at run time; the gcc builds check.
    constexpr
#else
    consteval
#endif
    StringListPlace(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                    const char* function = __builtin_FUNCTION())
        : file_(file), line_(line) {
        if (function[0] != '\0') StringListDeclaredInsideAFunction();
    }

    const char* GetFile() const { return file_; }
    int GetLine() const { return line_; }

private:
    // Not constexpr: reaching it is what makes a declaration inside a function an error.
    static void StringListDeclaredInsideAFunction();

    const char* file_;
    int line_;
};

class StringListId {
public:
    // A read takes entries 0 .. entries - 1. Each list is declared once; readers in other files
    // share that declaration.
    StringListId(int32_t id, int32_t entries, const char* reader, StringListPlace place = {});
    StringListId(const StringListId&) = delete;
    StringListId& operator=(const StringListId&) = delete;

    int32_t GetId() const { return id_; }
    int32_t GetEntries() const { return entries_; }
    const char* GetReader() const { return reader_; }
    const StringListPlace& GetPlace() const { return place_; }

    // Every list declared by the code of this program, in the order they registered. A program
    // that must know every reader (the data compiler, the data check) links every floor whole.
    static const std::vector<const StringListId*>& All();
    // The declaration of the list, or null when this program's code reads no such list.
    static const StringListId* Find(int32_t id);

private:
    int32_t id_;
    int32_t entries_;
    const char* reader_;
    StringListPlace place_;
};
