// What the battle's units need of the screen they are drawn on: pictures of the combat picture
// file by id, with their top-left corner at a point, whole or cut to a width, in their own
// colours or in one, and the screen's clock, which moves those pictures and nothing else. The
// combat screen implements it over its drawing port; the model never sees the port itself.
#pragma once

#include <cstdint>

#include "foundation/Point.h"

class Stopwatch;

class CombatDrawPort {
public:
    static constexpr int32_t kOwnColours = -1;
    static constexpr int32_t kWholeWidth = -1;

    virtual ~CombatDrawPort() = default;

    // False when the picture file has no such picture.
    virtual bool GetPictureSize(int32_t id, int32_t& width, int32_t& height) = 0;
    // colour kOwnColours draws the picture as it is, else every pixel in that one colour;
    // width kWholeWidth draws it whole, else only its left `width` columns.
    virtual void DrawPicture(int32_t id, const Point& corner, int32_t colour, int32_t width) = 0;
    // Whether a looping picture moves on a frame now, by the timer its unit holds (made
    // `FromZero`, so the unit never reads the clock itself).
    virtual bool IsFrameDue(Stopwatch& timer) = 0;
    // One of `count` looks, 0..count-1, of a picture whose looks are alike in all else (an
    // explosion's); machines may pick differently, so no battle may depend on it.
    virtual int32_t PickLook(int32_t count) = 0;

    void DrawPicture(int32_t id, const Point& corner) { DrawPicture(id, corner, kOwnColours, kWholeWidth); }
    // Centred on the point, halves rounded down; a missing picture is reported and not drawn.
    void DrawPictureCentred(int32_t id, const Point& point);
};
