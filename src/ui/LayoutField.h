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
};

struct LayoutField {
    const char* name;
    LayoutFieldType type;
};
