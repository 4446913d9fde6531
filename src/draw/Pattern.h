// A picture kept as a tile surface, repeated to fill an area: backgrounds of stars and metal.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "draw/Offscreen.h"

class DrawPort;
class Gxpict;
class ResHandle;

class Pattern : public Offscreen {
public:
    Pattern();
    // Lets go of the tile picture, then of the surface.
    ~Pattern() override;

    // Takes the picture (file kind 0..9, id) as the tile; false (reported) when it is missing.
    bool Load(int fileKind, int32_t id);
    // Uses this picture as the tile; the pattern holds it.
    bool LoadPicture(Gxpict* picture);
    int32_t GetTileWidth() const { return tileWidth_; }
    int32_t GetTileHeight() const { return tileHeight_; }

    // Covers rect (port coordinates) with tiles, the first one at rect's top-left less the anchor.
    // With drawPictures the tiles are drawn as pictures (index 1 shows what lies beneath);
    // without, the tile surface is copied whole.
    void Fill(DrawPort& port, const Rect& rect, const Point& anchor, bool drawPictures);

private:
    std::unique_ptr<ResHandle> tile_;
    int32_t tileWidth_ = 0;
    int32_t tileHeight_ = 0;
};
