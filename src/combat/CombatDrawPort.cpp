// Centring pictures on a point of the battle view.
#include "combat/CombatDrawPort.h"

#include "foundation/Report.h"

void CombatDrawPort::DrawPictureCentred(int32_t id, const Point& point) {
    int32_t width = 0;
    int32_t height = 0;
    if (!GetPictureSize(id, width, height)) {
        ORV_ASSERT(!"combat picture missing");
        return;
    }
    DrawPicture(id, Point(point.x - width / 2, point.y - height / 2));
}
