// The ship pane.
#include "screens/ShipPane.h"

#include <vector>

#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "game/Game.h"
#include "screens/RefreshBelowBar.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "ui/ColumnText.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Shows a turning picture of a ship or design together with its figures. Each Draw finds the
// object again through FindObject, takes the picture number from GetPictureId and the text from
// Lines, so an object that is gone leaves just the background. Tick advances rotation_, which
// GetPictureId reads, and then asks for a redraw. The mode decides how the object number is read,
// who owns it and which figures are listed.
constexpr int32_t kCombatPictures = 3;
constexpr int kCentred = 5;
constexpr int32_t kPictureShift = 43;
constexpr uint8_t kTextColour = 69;
constexpr int kFigureFont = 2;
constexpr int kNameFont = 3;
constexpr uint8_t kBold = 1;
constexpr int32_t kValueColumn = 70;
// Bound as a reference, not copied: a copy made at start-up could read the list before its own
// file has constructed it.
const StringListId& kLabels = screen_texts::kShipLabels;
const StringListId& kCrewTexts = screen_texts::kCrewTexts;
constexpr int32_t kCrewLabel = 7;
const StringListId& kJoiningWords = player::kJoiningWords;
constexpr int32_t kOutOf = 4;
constexpr int32_t kNameLine = 121;
constexpr int32_t kCostLine = 159;
constexpr int32_t kHiddenWakeMs = 1000;

// The cast drops the fraction and does not round: 149.9 is shown as 149.
StringC Comma(double value) { return StringC(CommaNumber(static_cast<int32_t>(value))); }

StringC YesNo(bool yes) { return rows::ListText(kLabels, yes ? 2 : 3); }

}  // namespace

ShipPane::ShipPane() { Periodical::Register(); }

// The same number means a slot in design mode and a ship id in ship mode, so object and mode must
// be changed together: slot 3 left over in ship mode would look for ship 3.
const Ship* ShipPane::FindObject() const {
    if (object_ < 0) return nullptr;
    return designMode_ == kDesignMode ? rows::FindDesign(object_) : rows::FindShip(object_);
}

// A design belongs to the local player. For a ship the fleet's owner comes first; without a fleet,
// or when that owner is no player, the ship's own owner is used. The result can still be null.
const player* ShipPane::Owner(const Ship& ship) const {
    if (designMode_ == kDesignMode) return GetLocalPlayer();
    const Fleet* fleet = ship.GetFleet();
    const auto* owner = fleet != nullptr ? dynamic_cast<const player*>(fleet->GetOwner()) : nullptr;
    return owner != nullptr ? owner : ship.GetOwner();
}

int32_t ShipPane::GetPictureId() const {
    const Ship* ship = FindObject();
    if (ship == nullptr) return -1;
    const player* owner = Owner(*ship);
    const int32_t style = owner != nullptr ? owner->GetShipStyle() : 0;
    // Style 2, hull kind 4 and rotation 0 give 3000 + 400 + 0 + 1 = 3401. Rotation runs from 0 to
    // 31, so the last two digits run from 01 to 32.
    return (style + 1) * 1000 + ship->GetHullKind() * 100 + rotation_ + 1;
}

std::vector<ShipPane::Line> ShipPane::Lines() const {
    std::vector<Line> lines;
    const Ship* ship = FindObject();
    if (ship == nullptr) return lines;
    StringC structure = Comma(ship->GetStructure());
    structure.AppendString(rows::ListText(kJoiningWords, kOutOf));
    structure.AppendString(Comma(ship->GetMaxStructure()));
    lines.push_back({10, rows::ListText(kLabels, 0), structure});
    // A design has no crew line: its colony line moves up to 23 and its range takes 36.
    if (designMode_ == kDesignMode) {
        lines.push_back({23, rows::ListText(kLabels, 1), YesNo(ship->CanColonize())});
        lines.push_back({36, rows::ListText(kLabels, 9), Comma(ship->GetRange())});
    } else {
        lines.push_back({23, rows::ListText(kCrewTexts, kCrewLabel), rows::ListText(kCrewTexts, ship->GetExperienceLevel())});
        lines.push_back({36, rows::ListText(kLabels, 1), YesNo(ship->CanColonize())});
    }
    lines.push_back({49, rows::ListText(kLabels, 4), rows::Number(ship->GetSpeed(), 2)});
    for (int32_t arc = 0; arc < 4; ++arc) {
        // Arcs 0 to 3 land at 62, 75, 88 and 101 with labels 5 to 8, which keeps them above the
        // name at 121.
        lines.push_back({62 + 13 * arc, rows::ListText(kLabels, 5 + arc), Comma(ship->GetBestFirepower(arc))});
    }
    if (designMode_ == kDesignMode) {
        lines.push_back({kCostLine, rows::ListText(kLabels, 10), Comma(ship->GetBuildPoints())});
        lines.push_back({kCostLine, rows::ListText(kLabels, 11), Comma(ship->GetCost())});
    }
    return lines;
}

void ShipPane::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) return;
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    const Ship* ship = FindObject();
    if (ship == nullptr) return;
    DrawPictureAligned(*port, kCombatPictures, GetPictureId(), frame.GetCenterX() + kPictureShift, frame.GetCenterY(),
                       kCentred);
    const std::vector<Line> lines = Lines();
    port->SetFont(OrvLook::GetFont(kFigureFont));
    port->SetTextAttributes(0, kTextColour, 0);
    for (const Line& line : lines) {
        // Both cost entries carry the same y, so drawn in these columns they would cover each
        // other; the loop further down lays them side by side.
        if (line.y == kCostLine) continue;
        ColumnText::DrawLine(*port, frame.left, frame.top + line.y, line.label, TextRecord::kLeft, frame.left,
                             frame.left + kValueColumn - ColumnText::kGap);
        ColumnText::DrawLine(*port, frame.left + kValueColumn, frame.top + line.y, line.value, TextRecord::kLeft, frame.left,
                             frame.right);
    }
    port->SetFont(OrvLook::GetFont(kNameFont));
    port->SetTextAttributes(kBold, kTextColour, 0);
    ColumnText::DrawLine(*port, frame.GetCenterX(), frame.top + kNameLine, ship->GetName(), TextRecord::kCentre, frame.left,
                         frame.right);
    // The build points and the cost share one line: label, value, label, value.
    int32_t x = frame.left;
    // Offsets between cells: label at 0, value at 70, second label at 115, second value at 160.
    // Four steps serve exactly two cost lines; a third one in Lines would read past the array.
    const int32_t steps[] = {70, 45, 45, 0};
    int step = 0;
    std::vector<ColumnText::Cell> cells;
    for (const Line& line : lines) {
        if (line.y != kCostLine) continue;
        cells.push_back({x, line.label, TextRecord::kLeft});
        x += steps[step++];
        cells.push_back({x, line.value, TextRecord::kLeft});
        x += steps[step++];
    }
    ColumnText::Draw(*port, frame.top + kCostLine, cells, frame.right);
}

void ShipPane::Tick() {
    // Visibility is tested first, so a hidden pane does not query its timer here and the ship
    // stops turning until it is shown again.
    if (!IsVisible() || !timer_.IsDue()) return;
    // The turn first, then its picture; the unfolded message list stays on top of the ship.
    rotation_ = (rotation_ + 1) % kFrames;
    // Without a port the rotation still advances; only the redraw is left out.
    if (GetPort() != nullptr) RefreshBelowBar(*this);
}

// Tick does nothing for a hidden pane, so a fixed second is reported instead of the timer's much
// shorter frame time, which would cause needless wake-ups.
int32_t ShipPane::MsUntilDue() const { return IsVisible() ? timer_.MsUntilDue() : kHiddenWakeMs; }
