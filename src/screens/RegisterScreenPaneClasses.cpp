// The screens' pane classes: one line each, the factory and the layout name with the fields its
// record holds after the common pane fields (none for these).
#include "screens/RegisterScreenPaneClasses.h"

#include "foundation/ClassRegistry.h"
#include "screens/MessageDisplay.h"
#include "screens/Overview.h"
#include "screens/UObjectPane.h"
#include "screens/PersonelPane.h"
#include "ui/PaneClass.h"

namespace {
constexpr LayoutField kOverviewFields[] = {{"player", LayoutFieldType::UInt8}};
}  // namespace

void RegisterScreenPaneClasses() {
    RegisterClass<PersonelPane>(PersonelPane::kClassId);
    RegisterPaneClass({PersonelPane::kClassId, "PersonelPane", {}});
    RegisterClass<MessageDisplay>(MessageDisplay::kClassId);
    RegisterPaneClass({MessageDisplay::kClassId, "MessageDisplay", {}});
    RegisterClass<Overview>(Overview::kClassId);
    RegisterPaneClass({Overview::kClassId, "Overview", kOverviewFields});
    RegisterClass<UObjectPane>(UObjectPane::kClassId);
    RegisterPaneClass({UObjectPane::kClassId, "UObjectPane", {}});
}
