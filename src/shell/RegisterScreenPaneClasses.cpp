// The screens' pane classes: one line each, the factory and the layout name with the fields its
// record holds after the common pane fields.
#include "shell/RegisterScreenPaneClasses.h"

#include "design/DesignDiagramPane.h"
#include "foundation/ClassRegistry.h"
#include "screens/FlagViewer.h"
#include "screens/FleetViewer.h"
#include "screens/ItemConstruction.h"
#include "screens/CombatMap.h"
#include "screens/CombatStatus.h"
#include "screens/CombatView.h"
#include "screens/CtrlRmOverview.h"
#include "screens/MessageDisplay.h"
#include "screens/Overview.h"
#include "screens/UObjectPane.h"
#include "screens/PersonelPane.h"
#include "screens/Resslot.h"
#include "screens/ShipPane.h"
#include "screens/SurfacePlanetPane.h"
#include "screens/SurfaceView.h"
#include "screens/TechPicturePane.h"
#include "screens/Techcap.h"
#include "screens/TempPane.h"
#include "setup/StarMap.h"
#include "design/ShipBuildPane.h"
#include "ui/PaneClass.h"
#include "screens/PlayerCB.h"
#include "screens/CompGraphPane.h"
#include "screens/Victory.h"

namespace {
// Makes the screens' pane classes known in two places: the class registry, which gets the C++ type
// to create for an id, and the pane class list, which gets the layout name and extra fields for
// the same id. The tables here describe those extra fields and are passed by the seven classes
// that have them; the others pass an empty list. Both calls of a pair take the id from the class's
// own kClassId, so they cannot drift apart.
constexpr LayoutField kResslotFields[] = {{"textColour", LayoutFieldType::UInt8}};
constexpr LayoutField kFlagViewerFields[] = {{"strip", LayoutFieldType::UInt8}};
constexpr LayoutField kFleetViewerFields[] = {{"fleet", LayoutFieldType::UInt8}};
constexpr LayoutField kOverviewFields[] = {{"player", LayoutFieldType::UInt8}};
// Five Int32 fields, listed in the order the record holds them. A change to the list has to go
// together with the code that reads the pane's record and with the layouts that set these fields.
constexpr LayoutField kTempPaneFields[] = {{"message", LayoutFieldType::Int32}, {"value", LayoutFieldType::Int32},
                                           {"minimum", LayoutFieldType::Int32}, {"maximum", LayoutFieldType::Int32},
                                           {"bandWidth", LayoutFieldType::Int32}};
// As with the other tables, this one has static storage and stays valid for the whole run, so a
// registered description may refer to it.
constexpr LayoutField kPlayerCBFields[] = {{"picture", LayoutFieldType::Int32}, {"sound", LayoutFieldType::Int32}};
constexpr LayoutField kVictoryFields[] = {{"kept", LayoutFieldType::Int32}};
}  // namespace

// A new pane class needs both calls here: the first ties its type to the id, the second its layout
// name and fields. The pairs do not depend on each other, so their order is free.
void RegisterScreenPaneClasses() {
    RegisterClass<PersonelPane>(PersonelPane::kClassId);
    // The empty braces say that the record ends with the common pane fields.
    RegisterPaneClass({PersonelPane::kClassId, "PersonelPane", {}});
    RegisterClass<MessageDisplay>(MessageDisplay::kClassId);
    RegisterPaneClass({MessageDisplay::kClassId, "MessageDisplay", {}});
    RegisterClass<Resslot>(Resslot::kClassId);
    // The name is the text a layout uses for the class. It is separate from the C++ type, so
    // renaming the type must not change this string while layouts still use it.
    RegisterPaneClass({Resslot::kClassId, "Resslot", kResslotFields});
    RegisterClass<Techcap>(Techcap::kClassId);
    RegisterPaneClass({Techcap::kClassId, "Techcap", {}});
    RegisterClass<TechPicturePane>(TechPicturePane::kClassId);
    RegisterPaneClass({TechPicturePane::kClassId, "TechPicturePane", {}});
    // The class need not come from the screens folder: this one belongs to the setup screens, and
    // the design panes further down are registered the same way.
    RegisterClass<StarMap>(StarMap::kClassId);
    RegisterPaneClass({StarMap::kClassId, "StarMap", {}});
    RegisterClass<FlagViewer>(FlagViewer::kClassId);
    RegisterPaneClass({FlagViewer::kClassId, "FlagViewer", kFlagViewerFields});
    RegisterClass<FleetViewer>(FleetViewer::kClassId);
    RegisterPaneClass({FleetViewer::kClassId, "FleetViewer", kFleetViewerFields});
    RegisterClass<Overview>(Overview::kClassId);
    RegisterPaneClass({Overview::kClassId, "Overview", kOverviewFields});
    RegisterClass<UObjectPane>(UObjectPane::kClassId);
    RegisterPaneClass({UObjectPane::kClassId, "UObjectPane", {}});
    RegisterClass<CtrlRmOverview>(CtrlRmOverview::kClassId);
    RegisterPaneClass({CtrlRmOverview::kClassId, "CtrlRmOverview", {}});
    RegisterClass<SurfaceView>(SurfaceView::kClassId);
    RegisterPaneClass({SurfaceView::kClassId, "SurfaceView", {}});
    RegisterClass<SurfacePlanetPane>(SurfacePlanetPane::kClassId);
    RegisterPaneClass({SurfacePlanetPane::kClassId, "SurfacePlanetPane", {}});
    RegisterClass<CombatView>(CombatView::kClassId);
    RegisterPaneClass({CombatView::kClassId, "CombatView", {}});
    RegisterClass<CombatMap>(CombatMap::kClassId);
    RegisterPaneClass({CombatMap::kClassId, "CombatMap", {}});
    RegisterClass<CombatStatus>(CombatStatus::kClassId);
    RegisterPaneClass({CombatStatus::kClassId, "CombatStatus", {}});
    RegisterClass<TempPane>(TempPane::kClassId);
    // TempPane has the longest list, five fields; the other classes with fields of their own have
    // one or two.
    RegisterPaneClass({TempPane::kClassId, "TempPane", kTempPaneFields});
    RegisterClass<ItemConstruction>(ItemConstruction::kClassId);
    RegisterPaneClass({ItemConstruction::kClassId, "ItemConstruction", {}});
    RegisterClass<PlayerCB>(PlayerCB::kClassId);
    RegisterPaneClass({PlayerCB::kClassId, "PlayerCB", kPlayerCBFields});
    RegisterClass<CompGraphPane>(CompGraphPane::kClassId);
    RegisterPaneClass({CompGraphPane::kClassId, "CompGraphPane", {}});
    RegisterClass<Victory>(Victory::kClassId);
    RegisterPaneClass({Victory::kClassId, "Victory", kVictoryFields});
    RegisterClass<DesignDiagramPane>(DesignDiagramPane::kClassId);
    RegisterPaneClass({DesignDiagramPane::kClassId, "DesignDiagramPane", {}});
    RegisterClass<ShipPane>(ShipPane::kClassId);
    RegisterPaneClass({ShipPane::kClassId, "ShipPane", {}});
    RegisterClass<ShipBuildPane>(ShipBuildPane::kClassId);
    RegisterPaneClass({ShipBuildPane::kClassId, "ShipBuildPane", {}});
}
