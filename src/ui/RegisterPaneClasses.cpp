// The pane classes of the window layouts, in class-id order: a class joins both tables here, its
// factory and the fields its record holds after the common pane fields.
#include "ui/RegisterPaneClasses.h"

#include "foundation/ClassRegistry.h"
#include "ui/PaneClass.h"
#include "ui/RegisterControlClasses.h"
#include "ui/Window.h"

namespace {
constexpr LayoutField kWindowFields[] = {
    {"subpanes", LayoutFieldType::Subpanes},
    {"stored", LayoutFieldType::UInt8},
    {"name", LayoutFieldType::String},
};
}  // namespace

void RegisterPaneClasses() {
    RegisterClass<Window>(Window::kClassId);
    RegisterPaneClass({Window::kClassId, "Window", kWindowFields});
    RegisterControlClasses();
}
