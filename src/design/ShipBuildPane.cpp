// The ship-build pane.
#include "design/ShipBuildPane.h"

#include "design/ShipDesWin.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "ui/ColumnText.h"
#include "universe/Ship.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

constexpr int kMainPictures = 0;
constexpr int kCombatPictures = 3;
constexpr int kCentred = 5;
constexpr int32_t kColonyMark = 13010;
const StringListId& kFigureTexts = screen_texts::kShipLabels;
const StringListId& kJoiningWords = player::kJoiningWords;
constexpr int32_t kOutOf = 4;  // " / "
constexpr int32_t kStructureLabel = 0;
constexpr int32_t kSpeedLabel = 4;
constexpr int32_t kSpeedLabelRight = 146;
constexpr int32_t kFirstArcLabel = 5;  // arcs 0..3 in order, as the fleet screen names them
constexpr int32_t kArcs = 4;
constexpr int kFontSlot = 1;
constexpr uint8_t kTextColour = 22;
constexpr int32_t kHiddenWakeMs = 1000;

// The local player's finished design in the slot; null for none.
Ship* FinishedDesign(int32_t slot) {
    const player* local = GetLocalPlayer();
    Ship* design = local != nullptr ? local->GetDesign(slot) : nullptr;
    return design != nullptr && design->IsDesignFinished() != 0 ? design : nullptr;
}

}  // namespace

// With slot_ at 0, target 1 lies above it, so the walk tries 1 to 99 and then 0. If nothing is
// finished, slot_ ends at 1, the slot the target named; without a local player it stays 0.
ShipBuildPane::ShipBuildPane() {
    if (GetLocalPlayer() != nullptr) SetDesign(1);
    Periodical::Register();
}

// Target only sets the direction and the slot tried first. From 5, target 4 tries 4 down to 0,
// then 99 down to 5; target 100 starts again at 0. From 0, target -1 starts at 99 and passes 100
// on, which the other walk takes as outside a 100-slot table, so it begins at the last slot.
int32_t ShipBuildPane::StepSlot(int32_t slot, int32_t target, const std::function<bool(int32_t)>& finished) {
    // The current slot comes back untested, even if its design is not finished or has gone.
    if (target == slot) return slot;
    const bool up = target > slot;
    const int32_t start = up ? (target >= kSlots ? 0 : target) : (target < 0 ? kSlots - 1 : target);
    // The design screen's walk round the table, begun beside the start so the start is tried first.
    const int32_t found = ShipDesWin::StepSlot(up ? start - 1 : start + 1, up ? 1 : -1, finished);
    return found >= 0 ? found : start;
}

void ShipBuildPane::SetDesign(int32_t target) {
    slot_ = StepSlot(slot_, target, [](int32_t slot) { return FinishedDesign(slot) != nullptr; });
}

// Passing slot - 1 as the current slot puts the target above it, so the walk goes upwards and
// tests the slot itself first: ShowFrom(7) tries 7 to 99, then 0 to 6.
void ShipBuildPane::ShowFrom(int32_t slot) {
    slot_ = StepSlot(slot - 1, slot, [](int32_t s) { return FinishedDesign(s) != nullptr; });
}

Ship* ShipBuildPane::GetShownDesign() const {
    if (slot_ < 0 || slot_ >= kSlots) {
        ReportAssertion("ShipBuildPane", __LINE__);
        return nullptr;
    }
    // The design is looked up again on each call and no pointer is kept, so a design deleted
    // meanwhile gives null and Draw leaves only the background.
    return FinishedDesign(slot_);
}

// Style 2, hull kind 3 and counter 0 give 3000 + 300 + 1 = 3301. Frames count from 1 and wrap
// after 36, which a counter below kFrames never reaches.
int32_t ShipBuildPane::PictureId(int32_t style, int32_t hullKind, int32_t counter) {
    int32_t frame = counter + 1;
    if (frame > 36) frame -= 36;
    return (style + 1) * 1000 + hullKind * 100 + frame;
}

void ShipBuildPane::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) return;
    const Rect frame = GetFrameRect();
    const Rect clip = port->GetClipRect();
    Rect inside = clip;
    inside.Intersect(frame);
    // Drawing is held to the part of the frame inside the port's clip. The old clip is put back at
    // the end, so a return added between the two would leave the port narrowed.
    port->SetClipRect(inside);
    DrawSuperBackground(port, frame);
    if (const Ship* design = GetShownDesign()) {
        DrawShip(*port, *design, frame);
        DrawFigures(*port, *design, frame);
    }
    port->SetClipRect(clip);
}

void ShipBuildPane::DrawShip(DrawPort& port, const Ship& design, const Rect& frame) const {
    const player* local = GetLocalPlayer();
    if (local == nullptr) return;
    DrawPictureAligned(port, kCombatPictures, PictureId(local->GetShipStyle(), design.GetHullKind(), counter_),
                       frame.GetCenterX(), frame.GetCenterY(), kCentred);
}

void ShipBuildPane::DrawFigures(DrawPort& port, const Ship& design, const Rect& frame) const {
    port.SetFont(OrvLook::GetFont(kFontSlot));
    if (port.GetFont() == nullptr) return;
    port.SetTextAttributes(0, kTextColour, 0);
    const int32_t x = frame.left;
    const int32_t y = frame.top;
    // The casts drop any fraction of the hit points, so 99.9 shows as 99.
    StringC structure(CommaNumber(static_cast<int32_t>(design.GetStructure())));
    structure.AppendString(rows::ListText(kJoiningWords, kOutOf));
    structure.AppendNumber(CommaNumber(static_cast<int32_t>(design.GetMaxStructure())));
    // The speed label ends short of the number's room, which a speed like "12.50" fills; a
    // structure too long for the room before it ends in "...".
    ColumnText::Draw(port, y + 115,
                     {{x + 2, rows::ListText(kFigureTexts, kStructureLabel), TextRecord::kLeft},
                      {x + 51, structure, TextRecord::kLeft},
                      {x + kSpeedLabelRight, rows::ListText(kFigureTexts, kSpeedLabel), TextRecord::kRight},
                      {x + 179, rows::Number(design.GetSpeed(), 2), TextRecord::kRight}},
                     frame.right);
    if (design.CanColonize()) DrawPictureAligned(port, kMainPictures, kColonyMark, x + 169, y + 12, kCentred);
    // The four arcs take rows 10 pixels apart, from y + 10 to y + 40, with the label on the left
    // and the firepower ending at x + 73.
    for (int32_t arc = 0; arc < kArcs; ++arc) {
        ColumnText::Draw(port, y + 10 + 10 * arc,
                         {{x + 2, rows::ListText(kFigureTexts, kFirstArcLabel + arc), TextRecord::kLeft},
                          {x + 73, StringC(CommaNumber(design.GetBestFirepower(arc))), TextRecord::kRight}},
                         frame.right);
    }
}

void ShipBuildPane::Tick() {
    if (!IsVisible() || !stopwatch_.IsDue()) return;
    Refresh();
    // The counter runs 0 to 31 and back to 0, which PictureId turns into frames 1 to 32. It stands
    // still while the pane is hidden, so the turn goes on from where it stopped.
    counter_ = (counter_ + 1) % kFrames;
}

// A hidden pane gives a fixed second instead of the stopwatch's time, since Tick would do nothing
// for it anyway.
int32_t ShipBuildPane::MsUntilDue() const { return IsVisible() ? stopwatch_.MsUntilDue() : kHiddenWakeMs; }
