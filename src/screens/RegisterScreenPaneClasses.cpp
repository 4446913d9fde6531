// The screens' pane classes: one line each, the factory and the layout name with the fields its
// record holds after the common pane fields (none for these).
#include "screens/RegisterScreenPaneClasses.h"

#include "foundation/ClassRegistry.h"
#include "screens/CombatMap.h"
#include "screens/CombatStatus.h"
#include "screens/CombatView.h"
#include "screens/MessageDisplay.h"
#include "screens/PersonelPane.h"
#include "ui/PaneClass.h"

void RegisterScreenPaneClasses() {
    RegisterClass<PersonelPane>(PersonelPane::kClassId);
    RegisterPaneClass({PersonelPane::kClassId, "PersonelPane", {}});
    RegisterClass<MessageDisplay>(MessageDisplay::kClassId);
    RegisterPaneClass({MessageDisplay::kClassId, "MessageDisplay", {}});
    RegisterClass<CombatView>(CombatView::kClassId);
    RegisterPaneClass({CombatView::kClassId, "CombatView", {}});
    RegisterClass<CombatMap>(CombatMap::kClassId);
    RegisterPaneClass({CombatMap::kClassId, "CombatMap", {}});
    RegisterClass<CombatStatus>(CombatStatus::kClassId);
    RegisterPaneClass({CombatStatus::kClassId, "CombatStatus", {}});
}
