// The firepower diagram.
#include "design/DesignDiagramPane.h"

#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/StringC.h"
#include "game/Game.h"
#include "shell/DrawPort.h"
#include "shell/DrawingUtilities.h"
#include "shell/OrvLook.h"
#include "shell/TextRecord.h"
#include "universe/Ship.h"

namespace {
constexpr int kMainPictureFile = 0;
constexpr int kNumberFont = 1;
}  // namespace

const std::vector<DesignDiagramPane::Band>& DesignDiagramPane::Bands() {
    using A = TextRecord::Alignment;
    static const std::vector<Band> bands = {
        {0, 0, 26502, 382, 255, 96, 78, A::kCentre},  {0, 1, 26602, 370, 231, 96, 54, A::kCentre},
        {0, 2, 26702, 356, 204, 96, 28, A::kCentre},  {1, 0, 26501, 357, 261, 50, 117, A::kLeft},
        {1, 1, 26601, 333, 240, 28, 117, A::kLeft},   {1, 2, 26701, 307, 217, 3, 117, A::kLeft},
        {2, 0, 26503, 404, 261, 139, 117, A::kRight}, {2, 1, 26603, 425, 240, 165, 117, A::kRight},
        {2, 2, 26703, 438, 217, 190, 117, A::kRight}, {3, 0, 26500, 380, 300, 96, 160, A::kCentre},
    };
    return bands;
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
    const Rect frame = GetFrameRect();
    port->SetFont(OrvLook::GetFont(kNumberFont));
    port->SetTextAttributes(0, kNumberColour, 0);
    for (const Band& band : Bands()) {
        const int32_t firepower = Firepower(*design, band.arc, band.band);
        if (firepower <= 0) continue;
        port->DrawString(frame.left + band.numberX, frame.top + band.numberY, StringC(CommaNumber(firepower)),
                         band.alignment);
    }
}
