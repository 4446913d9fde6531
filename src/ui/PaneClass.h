// What the layout compiler knows of each pane class of the window layouts: its class id, its name
// in the layout text, and the fields its record holds after the common pane fields.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/LayoutField.h"

struct PaneClass {
    int32_t classId;
    const char* name;
    // The class's own fields in record order, after id, left, top, width, height, visible and
    // enabled; a view lists LayoutFieldType::Subpanes where its subpanes are stored.
    std::span<const LayoutField> fields;

    bool IsView() const;
};

// Adds a class; a second class with the same id or name replaces nothing and is reported.
void RegisterPaneClass(const PaneClass& paneClass);
const PaneClass* FindPaneClass(int32_t classId);
const PaneClass* FindPaneClass(std::string_view name);
void ResetPaneClasses();
