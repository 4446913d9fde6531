// The firepower diagram.
#include "design/DesignDiagramPane.h"

#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/StringC.h"
#include "game/Game.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "ui/ColumnText.h"
#include "universe/Ship.h"

namespace {
// Paints the pane in two passes over one table of bands: first the background, the ship and the
// band pictures, then the firepower figures on top. Both passes ask ShownDesign for the design in
// slot_ and skip a band whose firepower is zero or less, so they leave out the same bands. Setting
// the slot redraws nothing by itself.
constexpr int kMainPictureFile = 0;
constexpr int kNumberFont = 1;
}  // namespace

// Within an arc the rows run from the short band outwards and are painted in that order, so an
// outer band covers the one within. Arc 3 has a short row alone.
const std::vector<DesignDiagramPane::Band>& DesignDiagramPane::Bands() {
    // The bands are rings around the ship's middle (392, 281).
    static const std::vector<Band> bands = {
        {0, 0, 26502, 382, 255, 392, 261}, {0, 1, 26602, 370, 231, 392, 242}, {0, 2, 26702, 356, 204, 392, 217},
        {1, 0, 26501, 357, 261, 368, 281}, {1, 1, 26601, 333, 240, 344, 281}, {1, 2, 26701, 307, 217, 319, 281},
        {2, 0, 26503, 404, 261, 416, 281}, {2, 1, 26603, 425, 240, 440, 281}, {2, 2, 26703, 438, 217, 465, 281},
        {3, 0, 26500, 380, 300, 392, 310},
    };
    return bands;
}

// Moves down from the middle by half of ascent less descent: with 12 and 4 the baseline lies 4
// below figureY, and the text reaches 8 either way.
Point DesignDiagramPane::FigurePoint(const Band& band, const Gxfont& font) {
    return Point(band.figureX, band.figureY + (font.GetAscent() - font.GetDescent()) / 2);
}

int32_t DesignDiagramPane::Firepower(const Ship& design, int32_t arc, int32_t band) {
    switch (band) {
    case 0:
        return design.GetFirepowerShort(arc);
    case 1:
        return design.GetFirepowerMedium(arc);
    default:
        return design.GetFirepowerLong(arc);
    }
}

// Null for slot -1, a slot out of range or no local player; both passes then draw no design.
const Ship* DesignDiagramPane::ShownDesign() const {
    if (slot_ < 0 || slot_ >= player::kDesignSlotCount) return nullptr;
    const player* local = GetLocalPlayer();
    return local != nullptr ? local->GetDesign(slot_) : nullptr;
}

void DesignDiagramPane::Draw() {
    DrawArcs();
    DrawFirepower();
}

void DesignDiagramPane::DrawArcs() {
    DrawPort* port = GetPort();
    // Drawn before the test, so a pane without a design clears to bare background.
    DrawSuperBackground(port, GetFrameRect());
    const Ship* design = ShownDesign();
    if (design == nullptr) return;
    DrawPictureAligned(*port, kMainPictureFile, kShipPicture, kShipX, kShipY, kPictureAlignment);
    for (const Band& band : Bands()) {
        if (Firepower(*design, band.arc, band.band) <= 0) continue;
        DrawPictureAligned(*port, kMainPictureFile, band.picture, band.pictureX, band.pictureY, kPictureAlignment);
    }
}

void DesignDiagramPane::DrawFirepower() {
    const Ship* design = ShownDesign();
    if (design == nullptr) return;
    DrawPort* port = GetPort();
    Gxfont* font = OrvLook::GetFont(kNumberFont);
    if (font == nullptr) return;
    port->SetFont(font);
    port->SetTextAttributes(0, kNumberColour, 0);
    const Rect frame = GetFrameRect();
    for (const Band& band : Bands()) {
        const int32_t firepower = Firepower(*design, band.arc, band.band);
        if (firepower <= 0) continue;
        const Point at = FigurePoint(band, *font);
        ColumnText::DrawLine(*port, at.x, at.y, StringC(CommaNumber(firepower)), TextRecord::Alignment::kCentre,
                             frame.left, frame.right);
    }
}
