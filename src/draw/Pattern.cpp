// A picture kept as a tile surface, repeated to fill an area.
#include "draw/Pattern.h"

#include <cstddef>

#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "draw/DrawPort.h"

// Keeps one picture in two forms, a held handle and a copy drawn on the offscreen surface, so that
// Fill can either draw the picture at each place or copy finished pixels. Load finds the picture
// and hands it to LoadPicture, which must succeed before Fill does anything. The tile sizes stay 0
// until the surface exists.
Pattern::Pattern() = default;

Pattern::~Pattern() {
    tile_.reset();
    ReleaseSurface();
}

bool Pattern::Load(int fileKind, int32_t id) {
    ResFile* file = GetResFile(fileKind);
    auto* picture = file != nullptr ? dynamic_cast<Gxpict*>(file->GetPicture(id)) : nullptr;
    ORV_ASSERT(picture != nullptr);
    if (picture == nullptr) {
        return false;
    }
    return LoadPicture(picture);
}

bool Pattern::LoadPicture(Gxpict* picture) {
    // Cleared first, so a failed load leaves an empty pattern that Fill skips, not the earlier
    // tile.
    tile_.reset();
    tileWidth_ = 0;
    tileHeight_ = 0;
    if (picture == nullptr) {
        return false;
    }
    tile_ = std::make_unique<ResHandle>(picture);
    if (!Create(picture->GetWidth(), picture->GetHeight())) {
        tile_.reset();
        return false;
    }
    tileWidth_ = picture->GetWidth();
    tileHeight_ = picture->GetHeight();
    DrawPort port(this);
    port.SetClipRect(Rect(0, 0, tileWidth_, tileHeight_));
    port.DrawPicture(*picture, 0, 0);
    return true;
}

void Pattern::Fill(DrawPort& port, const Rect& rect, const Point& anchor, bool drawPictures) {
    if (tile_ == nullptr || tileWidth_ <= 0 || tileHeight_ <= 0 || rect.IsEmpty()) {
        return;
    }
    const auto* picture = static_cast<const Gxpict*>(tile_->Get());
    // Pictures are drawn through a copy of the port clipped to rect; the port keeps its clip.
    DrawPort tiles(port);
    tiles.SetClipRect(rect);
    // The anchor shifts the grid up and left: with rect.left 10, anchor.x 3 and a tile 64 wide,
    // columns start at 7, 71 and so on. The 64-bit counters keep the subtraction and the last step
    // past the edge from overflowing.
    for (int64_t top = static_cast<int64_t>(rect.top) - anchor.y; top < rect.bottom; top += tileHeight_) {
        for (int64_t left = static_cast<int64_t>(rect.left) - anchor.x; left < rect.right; left += tileWidth_) {
            const auto x = static_cast<int32_t>(left);
            const auto y = static_cast<int32_t>(top);
            if (drawPictures) {
                tiles.DrawPicture(*picture, x, y);
                continue;
            }
            // Only the part of the tile inside rect is copied.
            Rect place(x, y, x + tileWidth_, y + tileHeight_);
            place.Intersect(rect);
            if (place.IsEmpty()) {
                continue;
            }
            // Back to tile coordinates: the column at 7, cut to 10..71, reads 3..64 of the tile.
            Rect source = place;
            source.Offset(-x, -y);
            DrawToPort(port, &place, &source, false);
        }
    }
}
