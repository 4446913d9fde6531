// The screens' pane classes: one line each, the factory and the layout name with the fields its
// record holds after the common pane fields (none for these).
#include "screens/RegisterScreenPaneClasses.h"

#include "foundation/ClassRegistry.h"
#include "screens/MessageDisplay.h"
#include "screens/PersonelPane.h"
#include "screens/Resslot.h"
#include "screens/SurfacePlanetPane.h"
#include "screens/SurfaceView.h"
#include "screens/TechPicturePane.h"
#include "screens/Techcap.h"
#include "ui/PaneClass.h"

namespace {
constexpr LayoutField kResslotFields[] = {{"textColour", LayoutFieldType::UInt8}};
}  // namespace

void RegisterScreenPaneClasses() {
    RegisterClass<PersonelPane>(PersonelPane::kClassId);
    RegisterPaneClass({PersonelPane::kClassId, "PersonelPane", {}});
    RegisterClass<MessageDisplay>(MessageDisplay::kClassId);
    RegisterPaneClass({MessageDisplay::kClassId, "MessageDisplay", {}});
    RegisterClass<Resslot>(Resslot::kClassId);
    RegisterPaneClass({Resslot::kClassId, "Resslot", kResslotFields});
    RegisterClass<Techcap>(Techcap::kClassId);
    RegisterPaneClass({Techcap::kClassId, "Techcap", {}});
    RegisterClass<TechPicturePane>(TechPicturePane::kClassId);
    RegisterPaneClass({TechPicturePane::kClassId, "TechPicturePane", {}});
    RegisterClass<SurfaceView>(SurfaceView::kClassId);
    RegisterPaneClass({SurfaceView::kClassId, "SurfaceView", {}});
    RegisterClass<SurfacePlanetPane>(SurfacePlanetPane::kClassId);
    RegisterPaneClass({SurfacePlanetPane::kClassId, "SurfacePlanetPane", {}});
}
