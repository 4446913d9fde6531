// Drawing helpers of the panes.
#include "draw/DrawingUtilities.h"

#include <cstddef>

#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Strutil.h"
#include "foundation/TextSpan.h"
#include "draw/DrawPort.h"

// Draws pictures and list strings found by resource id, and bevelled boxes, through a DrawPort.
// DrawPictureAligned fetches the picture, lets AlignPoint turn the anchor into a top-left corner,
// and then draws. For a 20 x 10 picture at (100, 50), code 5 centres both ways and gives (90, 45).
void AlignPoint(int code, int32_t width, int32_t height, int32_t& x, int32_t& y) {
    if (code < 0 || code > 15) {
        return;
    }
    switch (code & 3) {
        case 1: y -= height / 2; break;
        case 3: y -= height; break;
        default: break;
    }
    switch (code & 12) {
        case 4: x -= width / 2; break;
        case 12: x -= width; break;
        default: break;
    }
}

void DrawPictureAligned(DrawPort& port, int fileKind, int32_t id, int32_t x, int32_t y, int code) {
    ResFile* file = GetResFile(fileKind);
    // A missing file, a missing picture and a picture of another type all end as null, so the one
    // check below covers them.
    auto* picture = file != nullptr ? dynamic_cast<Gxpict*>(file->GetPicture(id)) : nullptr;
    ORV_ASSERT(picture != nullptr);
    if (picture == nullptr) {
        return;
    }
    ResHandle hold(picture);
    AlignPoint(code, picture->GetWidth(), picture->GetHeight(), x, y);
    port.DrawPicture(*picture, x, y);
}

void DrawPictureById(DrawPort& port, int fileKind, int32_t id, int32_t x, int32_t y) {
    DrawPictureAligned(port, fileKind, id, x, y, 0);
}

void DrawListString(DrawPort& port, int32_t x, int32_t y, const StringListId& list, int index, uint8_t alignment) {
    StringC text;
    GetString(text, list, index);
    port.DrawString(x, y, text, alignment);
}

void DrawBevelBox(DrawPort& port, const Rect& rect, uint8_t fill, uint8_t light, uint8_t dark) {
    port.SetPenColor(light);
    port.SetShadowColor(dark);
    port.FrameRect3D(rect);
    Rect inside = rect;
    // The fill starts one pixel in so that it does not paint over the frame. The frame lies on the
    // rectangle's own edge when the port's pen size is 1.
    inside.Inset(1, 1);
    port.SetPenColor(fill);
    port.FillRect(inside);
}
