// The selected-object pane.
#include "screens/UObjectPane.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "game/Game.h"
#include "screens/PlanetNameFit.h"
#include "screens/PortCanvas.h"
#include "screens/RefreshBelowBar.h"
#include "screens/RowLookups.h"
#include "screens/UniverseObjectPainter.h"
#include "ui/ColumnText.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"
#include "foundation/StringListId.h"
#include "screens/SurfacePlanetPane.h"
#include "screens/ScreenTexts.h"

namespace {

// The lists the pane reads.
const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
const StringListId& kJoiningWords = player::kJoiningWords;
const StringListId& kPlaceholders = screen_texts::kPlaceholders;
const StringListId kWormholeTexts{13000, 9, "selected-object pane: where a wormhole leads"};
const StringListId& kPlanetLabels = SurfacePlanetPane::kLabels;
const StringListId& kMinerals = SurfacePlanetPane::kMinerals;
const StringListId kFleetLabels{20000, 10, "selected-object pane: fleet figure labels"};
const StringListId& kCrewTexts = screen_texts::kCrewTexts;
const StringListId& kShipLabels = screen_texts::kShipLabels;
const StringListId kHullKinds{20005, 6 + kHullKindCount, "selected-object pane: hull kinds"};

using Painter = UniverseObjectPainter;

constexpr uint8_t kOwn = 22;
constexpr uint8_t kForeign = 18;
constexpr uint8_t kNeutral = 25;
constexpr uint8_t kValue = 16;
constexpr int kSmall = 1;
constexpr int kMedium = 3;
constexpr int kLarge = 4;
constexpr uint8_t kLeft = 0;
constexpr uint8_t kCentre = 1;
constexpr uint8_t kRight = 2;
constexpr int kBottomLeft = 11;
constexpr int kCentred = 5;
constexpr int32_t kPlanetFrames = 32;
constexpr int32_t kStarFrames = 20;
constexpr int32_t kMineralWords = 21;
constexpr int32_t kBarRight = 76;
// The colony ships' mark (16 wide, centred 115 from the pane's left) begins here.
constexpr int32_t kColonyMarkLeft = 107;
// A pane that is not shown wakes the loop rarely.
constexpr int32_t kHiddenWakeMs = 1000;

std::string Entry(const StringListId& list, int32_t index) {
    StringC text;
    GetString(text, list, index);
    return text.GetCString();
}

std::string Number(double value) {
    char buffer[CommaNumber::kTextSize];
    CommaNumber(static_cast<int32_t>(value)).Format(buffer);
    return buffer;
}

// The text as it fits in width in the font, by the toolkit's rule.
std::string Fit(MapCanvas& canvas, int fontSlot, const std::string& text, int32_t width) {
    return ColumnText::Fitted([&canvas, fontSlot](const std::string& candidate) { return canvas.TextWidth(fontSlot, candidate); },
                              text, width);
}

// A planet's name keeps its own part, which tells it from the system's other planets.
std::string FitPlanet(MapCanvas& canvas, int fontSlot, const Planet& planet, int32_t width) {
    return PlanetNameFit::Of([&canvas, fontSlot](const std::string& candidate) { return canvas.TextWidth(fontSlot, candidate); },
                             planet, width);
}

// A label at labelX and its figure ending at valueX on one baseline, by the toolkit's rule for
// columns: the figure keeps its place, the label gives way, and what does not fit ends in "...".
void LabelledFigure(MapCanvas& canvas, int fontSlot, uint8_t labelColour, int32_t labelX, int32_t y, const std::string& label,
                    int32_t valueX, const std::string& value) {
    const std::string figure = Fit(canvas, fontSlot, value, valueX - labelX - ColumnText::kGap);
    const int32_t labelRoom = valueX - canvas.TextWidth(fontSlot, figure) - ColumnText::kGap - labelX;
    canvas.Text(fontSlot, 1, labelColour, labelX, y, Fit(canvas, fontSlot, label, labelRoom), kLeft);
    canvas.Text(fontSlot, 0, kValue, valueX, y, figure, kRight);
}

std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The mineral word of a planet, as the planet screen words it: a richness past the list's end
// reads as its last word.
std::string MineralWord(const Planet& planet) {
    const int32_t index = std::clamp(static_cast<int32_t>(planet.GetMinerals()), 0, kMineralWords - 1);
    return Entry(kMinerals, index);
}

// The population row: an own colony's people of its maximum, else the room the player would have.
std::string PopulationText(const Planet& planet, const player& viewer) {
    const Pcontrol* colony = rows::ColonyOf(planet);
    if (colony != nullptr && colony->GetOwner() == &viewer) {
        return Number(colony->GetOutput(4)) + Entry(kJoiningWords, 4) + Number(colony->GetMaxPopulation());
    }
    return Entry(kPlaceholders, 3) + Number(viewer.ComputeMaxPopulation(planet, colony));
}

// The construction under way on a colony: an unfinished installation, the ship in the yard, or
// the current improvement; empty without one.
std::string ConstructionText(const Pcontrol& colony) {
    if (const Installation* unfinished = colony.FindUnfinishedInstallation()) {
        return rows::TechName(unfinished->GetTechNumber()).GetCString() + std::string(" ") +
               Number(unfinished->GetConditionPercent()) + "%";
    }
    if (const Installation* yard = colony.FindShipyard()) {
        if (const Ship* ship = yard->GetShipUnderConstruction()) {
            return std::string(ship->GetName().GetCString()) + " " + Number(yard->GetShipProgressPercent()) + "%";
        }
    }
    const int32_t tech = colony.GetCurrentImprovement();
    if (tech < 0) return {};
    return rows::TechName(tech).GetCString() + std::string(" ") + Number(colony.GetImprovementProgress(tech)) + "%";
}

// The star of the system a selected battle marker stands in; null for any other object. The
// command panel treats a marker as its system, so the pane shows that system's planets too.
const Star* BattleSystem(const UniverseObject& object) {
    Universe* universe = GetUniverse();
    Sector* sector = object.IsCombatMarker() && universe != nullptr ? universe->FindSectorOf(&object) : nullptr;
    return sector != nullptr ? &sector->GetStar() : nullptr;
}

}  // namespace

UObjectPane::UObjectPane() { Periodical::Register(); }

void UObjectPane::SetObject(player* viewer, UniverseObject* object) {
    viewer_ = viewer;
    objectId_ = object != nullptr ? object->GetId() : -1;
    frame_ = 0;
}

UniverseObject* UObjectPane::GetObject() const {
    Universe* universe = GetUniverse();
    return universe != nullptr && objectId_ != -1 ? universe->FindObject(objectId_) : nullptr;
}

void UObjectPane::Tick() {
    if (!IsVisible() || !Painter::IsWorldMoving() || !clock_.IsDue()) return;
    // The frame moves on, then shows: what is on the screen is always the frame held.
    if (UniverseObject* object = GetObject()) {
        if (object->IsPlanet()) frame_ = (frame_ + 1) % kPlanetFrames;
        if (object->IsStar() || BattleSystem(*object) != nullptr) frame_ = (frame_ + 1) % kStarFrames;
    }
    const Painter::ClockedDraw clocked;
    if (GetPort() != nullptr) RefreshBelowBar(*this);
}

int32_t UObjectPane::MsUntilDue() const {
    return IsVisible() && Painter::IsWorldMoving() ? clock_.MsUntilDue() : kHiddenWakeMs;
}

void UObjectPane::OnCommand(int32_t message, void* /*data*/) {
    if (message == player::kEconomyUpdated && IsVisible() && GetPort() != nullptr) Refresh();
}

void UObjectPane::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("UObjectPane", __LINE__);
        return;
    }
    DrawSuperBackground(port, GetFrameRect());
    PortCanvas canvas(*port);
    DrawPanel(canvas);
}

void UObjectPane::DrawPanel(MapCanvas& canvas) {
    UniverseObject* object = GetObject();
    if (viewer_ == nullptr || object == nullptr) return;
    if (object->IsPlanet()) {
        DrawPlanetPicture(canvas, static_cast<const Planet&>(*object));
        DrawPlanetText(canvas, static_cast<const Planet&>(*object));
    } else if (object->IsFleet()) {
        DrawFleet(canvas, static_cast<const Fleet&>(*object));
    } else if (object->IsStar()) {
        DrawStar(canvas, static_cast<const Star&>(*object));
    } else if (object->IsWormhole()) {
        DrawWormhole(canvas, static_cast<Wormhole&>(*object));
    } else if (const Star* star = BattleSystem(*object)) {
        DrawStar(canvas, *star);
    }
    const Rect frame = GetFrameRect();
    canvas.Picture(Painter::kMainFile, 13012, frame.left, frame.bottom, kBottomLeft);
}

void UObjectPane::DrawPlanetPicture(MapCanvas& canvas, const Planet& planet) {
    const Rect frame = GetFrameRect();
    const int32_t atmosphere = planet.GetAtmosphere();
    if (atmosphere < 0 || atmosphere > 4) {
        ReportAssertion("UObjectPane", __LINE__);
        return;
    }
    canvas.Picture(Painter::kUniverseFile, 22120 + atmosphere, frame.left, frame.bottom, kBottomLeft);
    const Pcontrol* colony = rows::ColonyOf(planet);
    if (colony == nullptr) return;
    const int32_t built = colony->CountBuiltImprovements();
    if (built > 0) {
        const int32_t step = std::min((built - 1) / 5, 9);
        canvas.Picture(Painter::kUniverseFile, (atmosphere == 4 ? 22000 : 22010) + step, frame.left, frame.bottom,
                       kBottomLeft);
    }
    auto units = [&](const Installation* installation, int32_t base, int32_t x, int32_t y) {
        if (installation == nullptr) return;
        const int32_t count = std::max(installation->GetCount(), 1);
        ORV_ASSERT(installation->GetCount() >= 1);
        canvas.Picture(Painter::kUniverseFile, base + (count - 1) * 100 + frame_, frame.left + x, frame.top + y,
                       kBottomLeft);
    };
    units(colony->FindFighterBase(), 12000, 14, 267);
    units(colony->FindKind7Installation(), 17000, 26, 333);
    units(colony->FindKind8Installation(), 13000, 57, 294);
    if (const Installation* mines = colony->FindMinefield()) {
        const int32_t count = std::max(mines->GetCount(), 1);
        for (int32_t i = 0; i < 10; ++i) {
            canvas.Picture(Painter::kUniverseFile, 15000 + (count - 1) * 100 + frame_, frame.left + 9 + 15 * i,
                           frame.top + 180 + i * (i + 1), kCentred);
        }
    }
    if (colony->FindShipyard() != nullptr) {
        canvas.Picture(Painter::kUniverseFile, 16200 + frame_, frame.left + 98, frame.top + 382, kBottomLeft);
    }
    units(colony->FindKind6Installation(), 14000, 100, 330);
}

void UObjectPane::DrawPlanetText(MapCanvas& canvas, const Planet& planet) {
    const Rect frame = GetFrameRect();
    const int32_t x = frame.left;
    const int32_t y = frame.top;
    canvas.Text(kLarge, 1, kNeutral, x + 6, y + 15, FitPlanet(canvas, kLarge, planet, frame.GetWidth() - 10),
                kLeft);
    if (planet.GetAtmosphere() == Planet::kGiantAtmosphere) {
        ReportAssertion("UObjectPane", __LINE__);
        return;
    }
    const int32_t habitability = std::clamp(viewer_->GetHabitability(planet), 0, 2);
    // The habitability gauge sits at the right so a long name stays readable.
    canvas.Picture(Painter::kMainFile, 17001 + habitability, x + 138, y + 10, kCentred);
    const Pcontrol* colony = rows::ColonyOf(planet);
    const bool own = colony != nullptr && colony->GetOwner() == viewer_;
    const uint8_t labelColour = colony == nullptr || own ? kOwn : kForeign;
    auto row = [&](int32_t rowY, int32_t label, const std::string& text) {
        LabelledFigure(canvas, kMedium, labelColour, x + 6, y + rowY, Entry(kPlanetLabels, label), x + 148, text);
    };
    row(35, 1, MineralWord(planet));
    const std::string none = Entry(kPlaceholders, 4);
    if (own) {
        const double growth = colony->GetGrowth() * 10;
        row(51, 2, (growth > 0 ? "+" : "") + Fixed(growth, 2));
    } else {
        row(51, 2, "");
    }
    // The population row has no label: its figure may take the row.
    canvas.Text(kMedium, 0, kValue, x + 148, y + 64, Fit(canvas, kMedium, PopulationText(planet, *viewer_), 142), kRight);
    // Money, espionage, research, production by their output categories.
    constexpr int32_t kOutputs[4][3] = {{79, 0, 4}, {96, 2, 5}, {113, 1, 6}, {130, 3, 7}};
    for (const auto& output : kOutputs) {
        if (!own) {
            row(output[0], output[2], none);
        } else if (output[1] == 0) {
            row(output[0], output[2], Entry(kMoneyTexts, 0) + Number(colony->GetOutput(0)));
        } else {
            row(output[0], output[2], Number(colony->GetOutput(output[1])));
        }
    }
    if (own) {
        // The bar ends short of the population figure, so the two never overlap.
        canvas.FrameBox(kOwn, x + 6, y + 57, x + kBarRight, y + 62);
        const int32_t maximum = colony->GetMaxPopulation();
        // A colony that can hold nobody shows an empty bar.
        const int32_t width = kBarRight - 6 - 2;
        const int32_t filled =
            maximum > 0 ? static_cast<int32_t>(std::clamp(colony->GetOutput(4) / maximum, 0.0, 1.0) * width) : 0;
        if (filled > 0) canvas.FillBox(kForeign, x + 7, y + 58, x + 7 + filled, y + 61);
    }
    if (colony != nullptr) {
        canvas.Text(kSmall, 0, kValue, x + 148, y + 147, Fit(canvas, kSmall, ConstructionText(*colony), 142), kRight);
    }
}

void UObjectPane::DrawFleet(MapCanvas& canvas, const Fleet& fleet) {
    const Rect frame = GetFrameRect();
    const int32_t x = frame.left;
    const int32_t y = frame.top;
    const bool own = fleet.GetOwner() == static_cast<const UniverseOwner*>(viewer_);
    const uint8_t nameColour = own ? kNeutral : kForeign;
    const uint8_t labelColour = own ? kOwn : kForeign;
    const int32_t colonyShips = fleet.CountColonyShips();
    // The name ends before the colony ships' mark, or before the pane's edge.
    const int32_t nameRoom = (colonyShips > 0 ? kColonyMarkLeft : frame.GetWidth() - 4) - 6 - ColumnText::kGap;
    const std::string name = Fit(canvas, kLarge, fleet.GetName().GetCString(), nameRoom);
    canvas.Text(kLarge, 1, nameColour, x + 6, y + 15, name, kLeft);
    if (own && fleet.IsAtTrainingBase()) canvas.Text(kSmall, 0, kValue, x + 20, y + 25 + 4, Entry(kCrewTexts, 8), kLeft);
    if (colonyShips > 0) {
        canvas.Picture(Painter::kMainFile, 13010, x + 115, y + 12, kCentred);
        canvas.Text(kMedium, 0, nameColour, x + 140, y + 15, std::to_string(colonyShips) + "X", kRight);
    }
    auto row = [&](int32_t rowY, const StringListId& list, int32_t index, const std::string& text, int32_t valueX) {
        LabelledFigure(canvas, kMedium, labelColour, x + 6, y + rowY, Entry(list, index), x + valueX, text);
    };
    // A fleet without ships (its colony ship used up, the fleet not yet disbanded) has no speed,
    // hull or range of its own: the model's figures for it are only the bounds its ships would lower.
    const bool manned = fleet.CountShips() > 0;
    const std::string none = Entry(kPlaceholders, 4);
    row(32, kFleetLabels, 6, manned ? Fixed(fleet.GetSpeed(), 2) : none, 140);
    row(45, kFleetLabels, 7, manned ? Number(fleet.GetAverageHullPercent()) + "%" : none, 140);
    // Ships and orders, where the model keeps them.
    row(58, kFleetLabels, 8, Number(fleet.CountShips()), 140);
    row(71, kFleetLabels, 9, Number(fleet.CountOrders()), 140);
    row(84, kShipLabels, 9, manned ? Number(fleet.GetRangeLeft()) + "/" + Number(fleet.GetMaxRange()) : none, 140);
    // A row a hull kind, in the panel's order.
    constexpr int32_t kHulls[] = {0, 3, 5, 1, 4, 2};
    static_assert(IsHullKindOrder(kHulls), "the fleet panel counts every hull kind once");
    for (int32_t i = 0; i < kHullKindCount; ++i) {
        const int32_t count = fleet.CountShipsOfHull(kHulls[i]);
        row(100 + 13 * i, kHullKinds, 6 + i, count == 0 ? Entry(kPlaceholders, 4) : Number(count), 110);
    }
}

void UObjectPane::DrawStar(MapCanvas& canvas, const Star& star) {
    Universe* universe = GetUniverse();
    Sector* sector = universe != nullptr ? universe->FindSectorOf(&star) : nullptr;
    if (sector == nullptr || !sector->IsExploredBy(viewer_->GetIndex())) return;
    const Rect frame = GetFrameRect();
    const int32_t x = frame.left;
    const int32_t y = frame.top;
    int32_t d = 0;
    for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext(), d += 66) {
        canvas.Picture(Painter::kPlanetFile, planet->GetPicture() + 20 + frame_, x + 22, y + 24 + d, kCentred);
        const UniverseOwner* owner = planet->GetOwner();
        if (owner != nullptr && owner != static_cast<const UniverseOwner*>(viewer_)) {
            // Under the planet: the name beside it needs the whole line.
            canvas.Picture(Painter::kEmpireFile, 1000 + Painter::FlagOf(owner), x + 22, y + 54 + d, kCentred);
        }
        // Name, room and minerals stacked beside the planet, so each stays whole in the pane.
        canvas.Text(kMedium, 1, kNeutral, x + 44, y + 18 + d, FitPlanet(canvas, kMedium, *planet, frame.GetWidth() - 48),
                    kLeft);
        canvas.Text(kSmall, 0, kValue, x + 44, y + 34 + d, Fit(canvas, kSmall, PopulationText(*planet, *viewer_), frame.GetWidth() - 48),
                    kLeft);
        canvas.Text(kSmall, 0, kValue, x + 44, y + 50 + d, Fit(canvas, kSmall, MineralWord(*planet), frame.GetWidth() - 48), kLeft);
        const int32_t habitability = planet->GetAtmosphere() == Planet::kGiantAtmosphere
                                         ? 16
                                         : std::clamp(viewer_->GetHabitability(*planet), 0, 2);
        // Beside the short figures, clear of the name above them.
        canvas.Picture(Painter::kMainFile, 17001 + habitability, x + 136, y + 42 + d, kCentred);
    }
}

void UObjectPane::DrawWormhole(MapCanvas& canvas, Wormhole& wormhole) {
    const Rect frame = GetFrameRect();
    const int32_t cx = frame.GetCenterX();
    const int32_t cy = frame.top + frame.GetHeight() / 2;
    Painter::DrawWormhole(canvas, wormhole, 1, cx + 1, cy, false);
    Sector* twin = wormhole.GetTwinSector();
    if (twin == nullptr) return;
    const bool explored = twin->IsExploredBy(viewer_->GetIndex());
    canvas.Text(kMedium, 0, explored ? kOwn : kNeutral, cx, cy + 56,
                Fit(canvas, kMedium, Entry(kWormholeTexts, 8) + " " + twin->GetStar().GetName().GetCString(), frame.GetWidth() - 4),
                kCentre);
}
