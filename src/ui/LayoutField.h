// One field of a pane's layout record, as the layout compiler reads and prints it.
#pragma once

#include <cstdint>

enum class LayoutFieldType : uint8_t {
    Int32,
    Int16,
    UInt16,
    UInt8,
    String,
    Subpanes,  // a view's int16 count and its subpanes: the lines between "{" and "}"
    Group,     // an int32 count, then that many runs of the group's fields, on the same line
};

// What a number field names beyond itself: a string list of the data (its id) or an entry of the
// list named before it in the record (its index). The compiler checks both against the data.
enum class LayoutFieldNames : uint8_t { Nothing, StringList, ListEntry };

struct LayoutField {
    // How many runs a group may hold.
    static constexpr int32_t kMaxGroupCount = 32;

    const char* name;
    LayoutFieldType type;
    // The fields of one run of a group (no groups or subpanes among them).
    const LayoutField* group = nullptr;
    int32_t groupSize = 0;
    LayoutFieldNames names = LayoutFieldNames::Nothing;
};
