// A string list the code reads, declared where it is read: every read of a list by the code goes
// through one, and each registers itself, so the data compiler knows every list that the program
// it is linked into reads, how many of its entries and who reads them.
#pragma once

#include <cstdint>
#include <vector>

class StringListId {
public:
    // Declared at namespace scope or as a static member, so it registers before main(); a read
    // takes entries 0 .. entries - 1.
    StringListId(int32_t id, int32_t entries, const char* reader);
    StringListId(const StringListId&) = delete;
    StringListId& operator=(const StringListId&) = delete;

    int32_t GetId() const { return id_; }
    int32_t GetEntries() const { return entries_; }
    const char* GetReader() const { return reader_; }

    // Every list declared by the code of this program, in the order they registered. A program
    // that must know every reader (the data compiler, the data check) links every floor whole.
    static const std::vector<const StringListId*>& All();

private:
    int32_t id_;
    int32_t entries_;
    const char* reader_;
};
