// The controls' pictures of the main picture file: bevelled dark-metal faces for buttons, boxes,
// arrows, thumbs and knobs, recessed grooves and fields, and the small animations. Each face p
// comes with its pressed (p + 100) and disabled (p + 200) variant where the control shows them.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

// The metal of the interface: a blue-grey face lit from the top left.
const Colour kFaceTop = FromRgb(122, 132, 156);
const Colour kFaceBottom = FromRgb(56, 62, 80);
const Colour kPressedTop = FromRgb(44, 50, 66);
const Colour kPressedBottom = FromRgb(78, 86, 106);
const Colour kDisabledTop = FromRgb(74, 74, 82);
const Colour kDisabledBottom = FromRgb(50, 50, 56);
const Colour kHighlight = FromRgb(206, 214, 234);
const Colour kShadow = FromRgb(22, 24, 32);
const Colour kOutline = FromRgb(8, 10, 14);
const Colour kWell = FromRgb(14, 17, 26);
const Colour kGlyph = FromRgb(214, 222, 238);
const Colour kGlyphDim = FromRgb(110, 112, 122);
const Colour kLit = FromRgb(120, 236, 160);
const Colour kAmber = FromRgb(250, 190, 70);

enum class Face { Plain, Pressed, Disabled };

// Whether (x, y) lies inside a w x h rectangle whose corners are rounded with radius r.
bool InsideRounded(int x, int y, int w, int h, int r) {
    const int cx = x < r ? r : (x >= w - r ? w - 1 - r : x);
    const int cy = y < r ? r : (y >= h - r ? h - 1 - r : y);
    const float dx = static_cast<float>(x - cx);
    const float dy = static_cast<float>(y - cy);
    return dx * dx + dy * dy <= static_cast<float>(r * r) + 0.5f;
}

// Distance in pixels to the nearest edge of the shape (0 on its border), up to 4.
int EdgeDistance(int x, int y, int w, int h, int r) {
    auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < w && py < h && InsideRounded(px, py, w, h, r); };
    int distance = 0;
    while (distance < 4 && inside(x - distance - 1, y) && inside(x + distance + 1, y) && inside(x, y - distance - 1) &&
           inside(x, y + distance + 1)) {
        ++distance;
    }
    return distance;
}

// Whether the nearest edge of a w x h box to (x, y) is its top or its left: the lit side.
bool NearTopOrLeft(int x, int y, int w, int h) {
    const int nearest = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    return nearest == x || nearest == y;
}

// A bevelled metal plate: outline, a light and a dark bevel (swapped when pressed), a vertical
// gradient with a faint brushed grain.
Canvas Plate(int w, int h, int radius, Face face, unsigned seed) {
    Canvas canvas(w, h);
    const Noise grain(seed);
    const Colour top = face == Face::Pressed ? kPressedTop : face == Face::Disabled ? kDisabledTop : kFaceTop;
    const Colour bottom = face == Face::Pressed ? kPressedBottom : face == Face::Disabled ? kDisabledBottom : kFaceBottom;
    const float lightStrength = face == Face::Disabled ? 0.35f : 0.75f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!InsideRounded(x, y, w, h, radius)) continue;
            const int edge = EdgeDistance(x, y, w, h, radius);
            const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
            Colour c = Mix(top, bottom, t);
            // A sheen across the upper third, as on polished metal.
            if (face == Face::Plain) c = Mix(c, kHighlight, 0.12f * std::max(0.0f, 1.0f - std::fabs(t - 0.25f) * 4.0f));
            c = c * (1.0f + 0.03f * grain.Fractal(static_cast<float>(x) * 0.08f, static_cast<float>(y) * 1.3f, 0.0f, 2));
            if (edge == 0) {
                c = kOutline;
            } else if (edge == 1) {
                // Raised faces are lit on the top and left; pressed ones on the bottom and right.
                const bool light = NearTopOrLeft(x, y, w, h) != (face == Face::Pressed);
                c = light ? Mix(c, kHighlight, lightStrength) : Mix(c, kShadow, 0.7f);
            }
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

// A recessed field: dark inside, shadow on top and left, light on the bottom and right.
Canvas Well(int w, int h, const Colour& inside, float lightStrength) {
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
            Colour c = Mix(inside, inside * 1.6f, t);
            if (y == 0 || x == 0) c = kShadow;
            else if (y == h - 1 || x == w - 1) c = Mix(kFaceTop, kHighlight, lightStrength);
            else if (y == 1 || x == 1) c = Mix(c, kOutline, 0.6f);
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

// A filled triangle pointing in a direction (0 up, 1 down, 2 left, 3 right) centred in the box.
void Triangle(Canvas& canvas, int cx, int cy, int size, int direction, const Colour& colour) {
    for (int i = 0; i < size; ++i) {
        for (int j = -i; j <= i; ++j) {
            int x = cx;
            int y = cy;
            const int along = i - size / 2;
            switch (direction) {
            case 0: x = cx + j; y = cy + along; break;
            case 1: x = cx + j; y = cy - along; break;
            case 2: x = cx + along; y = cy + j; break;
            default: x = cx - along; y = cy + j; break;
            }
            if (x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height()) canvas.Set(x, y, colour);
        }
    }
}

IndexedImage Q(const Quantiser& quantiser, const Canvas& canvas) { return quantiser.Quantise(canvas, 0.02f); }

void AddFaces(std::vector<IdPicture>& pictures, const Quantiser& quantiser, int id, int w, int h, int radius) {
    pictures.push_back({id, Q(quantiser, Plate(w, h, radius, Face::Plain, 11u + static_cast<unsigned>(id)))});
    pictures.push_back({id + 100, Q(quantiser, Plate(w, h, radius, Face::Pressed, 11u + static_cast<unsigned>(id)))});
    pictures.push_back({id + 200, Q(quantiser, Plate(w, h, radius, Face::Disabled, 11u + static_cast<unsigned>(id)))});
}

// An arrow button: a plate with a triangle, pushed one pixel down and right when pressed.
void AddArrow(std::vector<IdPicture>& pictures, const Quantiser& quantiser, int id, int w, int h, int direction) {
    for (Face face : {Face::Plain, Face::Pressed, Face::Disabled}) {
        Canvas canvas = Plate(w, h, 2, face, 31u + static_cast<unsigned>(id));
        const int shift = face == Face::Pressed ? 1 : 0;
        Triangle(canvas, (w - 1) / 2 + shift, (h - 1) / 2 + shift, std::min(w, h) / 3, direction,
                 face == Face::Disabled ? kGlyphDim : kGlyph);
        const int offset = face == Face::Plain ? 0 : face == Face::Pressed ? 100 : 200;
        pictures.push_back({id + offset, Q(quantiser, canvas)});
    }
}

Canvas Thumb(int w, int h, bool pressed, bool vertical) {
    Canvas canvas = Plate(w, h, 2, Face::Plain, 77u);
    if (pressed) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (canvas.IsCovered(x, y)) canvas.Set(x, y, Mix(canvas.At(x, y), FromRgb(110, 170, 255), 0.3f));
            }
        }
    }
    // Three grip ridges across the middle.
    for (int k = -1; k <= 1; ++k) {
        for (int a = 4; a < (vertical ? w : h) - 4; ++a) {
            const int along = (vertical ? h : w) / 2 + k * 3;
            const int x = vertical ? a : along;
            const int y = vertical ? along : a;
            canvas.Set(x, y, kShadow);
            if (vertical) canvas.Set(x, y + 1, kHighlight * 0.8f);
            else canvas.Set(x + 1, y, kHighlight * 0.8f);
        }
    }
    return canvas;
}

Canvas Groove(int w, int h, bool vertical, bool active) {
    Canvas canvas = Well(w, h, active ? FromRgb(18, 22, 34) : FromRgb(10, 11, 15), active ? 0.5f : 0.2f);
    if (!active) return canvas;
    // A faint centre line down the groove.
    for (int a = 3; a < (vertical ? h : w) - 3; ++a) {
        const int x = vertical ? w / 2 : a;
        const int y = vertical ? a : h / 2;
        canvas.Set(x, y, FromRgb(40, 52, 80));
    }
    return canvas;
}

// A square box for checkboxes: a well, and a glowing tick when checked.
Canvas CheckBox(bool checked) {
    constexpr int kSize = 16;
    Canvas canvas = Well(kSize, kSize, FromRgb(16, 20, 30), 0.6f);
    if (!checked) return canvas;
    // The tick: down from (4, 8) to (7, 11), then up to (12, 4), with a soft glow around it.
    std::vector<bool> core(kSize * kSize, false);
    auto stroke = [&](float x0, float y0, float x1, float y1) {
        for (float step = 0; step <= 1.0f; step += 0.02f) {
            const int px = static_cast<int>(std::lround(x0 + (x1 - x0) * step));
            const int py = static_cast<int>(std::lround(y0 + (y1 - y0) * step));
            core[static_cast<size_t>(py * kSize + px)] = true;
            core[static_cast<size_t>((py + 1) * kSize + px)] = true;
        }
    };
    stroke(4, 7, 7, 10);
    stroke(7, 10, 12, 3);
    for (int y = 2; y < kSize - 2; ++y) {
        for (int x = 2; x < kSize - 2; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) near = near || core[static_cast<size_t>((y + dy) * kSize + x + dx)];
            }
            if (core[static_cast<size_t>(y * kSize + x)]) {
                canvas.Set(x, y, kLit);
            } else if (near) {
                canvas.Set(x, y, Mix(canvas.At(x, y), kLit, 0.3f));
            }
        }
    }
    return canvas;
}

// A round gem in a socket: dark when off, lit in a colour.
Canvas Gem(int size, const Colour* lit) {
    Canvas canvas(size, size);
    const float c = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c;
            const float dy = static_cast<float>(y) - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > c + 0.5f) continue;
            Colour colour;
            if (d > c - 1.0f) {
                colour = kOutline;
            } else if (d > c - 3.0f) {
                // The metal rim, lit from the top left.
                colour = Mix(kFaceBottom, kHighlight, std::clamp(0.5f - (dx + dy) / (4.0f * c), 0.0f, 1.0f));
            } else if (lit == nullptr) {
                colour = Mix(kWell, FromRgb(40, 46, 60), std::clamp(1.0f - d / c, 0.0f, 1.0f) * 0.5f);
            } else {
                const float glow = std::clamp(1.0f - (std::sqrt((dx + 2) * (dx + 2) + (dy + 2) * (dy + 2)) / c), 0.0f, 1.0f);
                colour = Mix(*lit * 0.45f, Mix(*lit, FromRgb(255, 255, 255), 0.6f), glow);
            }
            canvas.Set(x, y, colour);
        }
    }
    return canvas;
}

// The animated button's round face: a metal disc with a dark lens, lit when pressed.
Canvas Disc(int size, bool pressed) {
    Canvas canvas(size, size);
    const float c = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c;
            const float dy = static_cast<float>(y) - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > c + 0.5f) continue;
            Colour colour;
            if (d > c - 1.0f) {
                colour = kOutline;
            } else if (d > c * 0.62f) {
                const float light = std::clamp(0.5f - (dx + dy) / (3.0f * c), 0.0f, 1.0f);
                colour = Mix(kFaceBottom, kHighlight, light * 0.8f);
            } else if (d > c * 0.58f) {
                colour = kShadow;
            } else {
                const float glow = std::clamp(1.0f - d / (c * 0.58f), 0.0f, 1.0f);
                colour = pressed ? Mix(FromRgb(30, 80, 140), FromRgb(170, 220, 255), glow)
                                 : Mix(FromRgb(10, 16, 30), FromRgb(40, 70, 120), glow * 0.8f);
            }
            canvas.Set(x, y, colour);
        }
    }
    return canvas;
}

// One frame of the light that runs round the disc's lens.
Canvas OrbitFrame(int size, int frame, int frames) {
    Canvas canvas(size, size);
    const float c = (static_cast<float>(size) - 1.0f) / 2.0f;
    const float angle = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frames);
    const float radius = c * 0.78f;
    for (int trail = 0; trail < 5; ++trail) {
        const float a = angle - 0.18f * static_cast<float>(trail);
        const float px = c + radius * std::cos(a);
        const float py = c + radius * std::sin(a);
        const float strength = 1.0f - 0.18f * static_cast<float>(trail);
        for (int y = static_cast<int>(py) - 2; y <= static_cast<int>(py) + 2; ++y) {
            for (int x = static_cast<int>(px) - 2; x <= static_cast<int>(px) + 2; ++x) {
                if (x < 0 || y < 0 || x >= size || y >= size) continue;
                const float d = std::hypot(static_cast<float>(x) - px, static_cast<float>(y) - py);
                if (d > 1.8f) continue;
                const Colour glow = Mix(FromRgb(60, 160, 255), FromRgb(230, 250, 255), (1.8f - d) / 1.8f) * strength;
                if (!canvas.IsCovered(x, y) || canvas.At(x, y).Max() < glow.Max()) canvas.Set(x, y, glow);
            }
        }
    }
    return canvas;
}

// One frame of a beacon: a ring with a sweeping bright wedge.
Canvas BeaconFrame(int size, int frame, int frames) {
    Canvas canvas(size, size);
    const float c = (static_cast<float>(size) - 1.0f) / 2.0f;
    const float sweep = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frames);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c;
            const float dy = static_cast<float>(y) - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > c) continue;
            float behind = sweep - std::atan2(dy, dx);
            while (behind < 0) behind += 2.0f * kPi;
            while (behind >= 2.0f * kPi) behind -= 2.0f * kPi;
            const float trail = std::max(0.0f, 1.0f - behind / 1.6f);
            Colour colour = Mix(FromRgb(6, 18, 14), FromRgb(20, 60, 40), 1.0f - d / c);
            if (d > c - 1.5f || std::fabs(d - c * 0.5f) < 0.5f) colour = FromRgb(40, 110, 70);
            colour = Mix(colour, FromRgb(140, 255, 170), trail * 0.85f);
            canvas.Set(x, y, colour);
        }
    }
    return canvas;
}

// The volume gauge: segments from the bottom, dark when empty, green to red when full.
Canvas Gauge(int w, int h, bool full) {
    Canvas canvas = Well(w, h, FromRgb(12, 14, 20), 0.5f);
    for (int y = 3; y < h - 3; ++y) {
        if ((h - 3 - y) % 4 == 0) continue;
        const float t = static_cast<float>(h - 3 - y) / static_cast<float>(h - 6);
        Colour lit = t < 0.6f ? Mix(FromRgb(60, 210, 90), FromRgb(240, 220, 60), t / 0.6f)
                              : Mix(FromRgb(240, 220, 60), FromRgb(240, 70, 50), (t - 0.6f) / 0.4f);
        for (int x = 3; x < w - 3; ++x) canvas.Set(x, y, full ? lit : lit * 0.18f);
    }
    return canvas;
}

// The panel behind a group of controls: dark metal with a bevel and rivets in the corners.
Canvas Panel(int w, int h) {
    Canvas canvas(w, h);
    const Noise grain(91u);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(h - 1);
            Colour c = Mix(FromRgb(46, 52, 66), FromRgb(26, 30, 40), t);
            c = c * (1.0f + 0.035f * grain.Fractal(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.9f, 0.0f, 2));
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) c = kOutline;
            else if (x == 1 || y == 1) c = Mix(c, kHighlight, 0.45f);
            else if (x == w - 2 || y == h - 2) c = Mix(c, kShadow, 0.8f);
            canvas.Set(x, y, c);
        }
    }
    for (int corner = 0; corner < 4; ++corner) {
        const int cx = corner % 2 == 0 ? 6 : w - 7;
        const int cy = corner < 2 ? 6 : h - 7;
        canvas.Set(cx, cy, kHighlight);
        canvas.Set(cx + 1, cy + 1, kShadow);
        canvas.Set(cx + 1, cy, FromRgb(120, 128, 148));
        canvas.Set(cx, cy + 1, FromRgb(90, 96, 112));
    }
    return canvas;
}

}  // namespace

std::vector<IdPicture> PaintControls(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    // The picture slider: track and knob.
    {
        // As wide as the string slider's frame: the knob's 16 pixels travel 150.
        Canvas track = Groove(168, 14, false, true);
        for (int x = 8; x < 161; x += 15) {
            track.Set(x, 11, FromRgb(90, 100, 126));
            track.Set(x, 12, FromRgb(90, 100, 126));
        }
        pictures.push_back({10006, Q(quantiser, track)});
        Canvas knob = Plate(16, 16, 3, Face::Plain, 5u);
        for (int y = 4; y < 12; ++y) {
            knob.Set(7, y, kShadow);
            knob.Set(8, y, kHighlight);
        }
        pictures.push_back({10007, Q(quantiser, knob)});
    }
    // Push-button faces: large, medium, small and square.
    AddFaces(pictures, quantiser, 10100, 120, 26, 4);
    AddFaces(pictures, quantiser, 10101, 96, 24, 4);
    AddFaces(pictures, quantiser, 10102, 64, 22, 3);
    AddFaces(pictures, quantiser, 10103, 26, 26, 3);
    // The start screen's menu buttons and the set-up screen's choice arrows.
    AddFaces(pictures, quantiser, 31020, 200, 32, 5);
    // The set-up screen's arrows; their pressed and disabled faces (+100, +200) keep clear of the
    // scroll bar's pictures 10120-10123.
    AddArrow(pictures, quantiser, 10060, 26, 26, 2);
    AddArrow(pictures, quantiser, 10061, 26, 26, 3);
    // Checkbox and four-state gem.
    pictures.push_back({10110, Q(quantiser, CheckBox(false))});
    pictures.push_back({10210, Q(quantiser, CheckBox(true))});
    pictures.push_back({10112, Q(quantiser, Gem(18, nullptr))});
    pictures.push_back({10212, Q(quantiser, Gem(18, &kLit))});
    pictures.push_back({10312, Q(quantiser, Gem(18, &kAmber))});
    // Vertical scroll bar: thumb, track (+ 50 inactive), down and up arrows.
    pictures.push_back({10120, Q(quantiser, Thumb(16, 28, false, true))});
    pictures.push_back({10220, Q(quantiser, Thumb(16, 28, true, true))});
    pictures.push_back({10121, Q(quantiser, Groove(16, 460, true, true))});
    pictures.push_back({10171, Q(quantiser, Groove(16, 460, true, false))});
    AddArrow(pictures, quantiser, 10122, 16, 16, 1);
    AddArrow(pictures, quantiser, 10123, 16, 16, 0);
    // Horizontal scroll bar: thumb, track, right and left arrows.
    pictures.push_back({10124, Q(quantiser, Thumb(28, 16, false, false))});
    pictures.push_back({10224, Q(quantiser, Thumb(28, 16, true, false))});
    pictures.push_back({10125, Q(quantiser, Groove(620, 16, false, true))});
    pictures.push_back({10175, Q(quantiser, Groove(620, 16, false, false))});
    AddArrow(pictures, quantiser, 10126, 16, 16, 3);
    AddArrow(pictures, quantiser, 10127, 16, 16, 2);
    // Spin control: left arrow, value box, right arrow.
    AddArrow(pictures, quantiser, 10130, 18, 22, 2);
    pictures.push_back({10131, Q(quantiser, Well(54, 22, FromRgb(14, 18, 28), 0.5f))});
    pictures.push_back({10331, Q(quantiser, Well(54, 22, FromRgb(10, 10, 12), 0.2f))});
    AddArrow(pictures, quantiser, 10132, 18, 22, 3);
    // The animated button: its face and eight frames of the running light.
    pictures.push_back({10140, Q(quantiser, Disc(48, false))});
    pictures.push_back({10240, Q(quantiser, Disc(48, true))});
    for (int frame = 0; frame < 8; ++frame) pictures.push_back({10141 + frame, Q(quantiser, OrbitFrame(48, frame, 8))});
    // A beacon animation of sixteen frames.
    for (int frame = 0; frame < 16; ++frame) pictures.push_back({10400 + frame, Q(quantiser, BeaconFrame(32, frame, 16))});
    // The panel behind a group of controls.
    pictures.push_back({10500, Q(quantiser, Panel(220, 150))});
    // The volume gauge, empty and full.
    pictures.push_back({32031, Q(quantiser, Gauge(16, 80, false))});
    pictures.push_back({32032, Q(quantiser, Gauge(16, 80, true))});
    // The band control: a handle at each end of the band, pointing outwards, and the dimmed
    // track shown while it is disabled.
    for (int side = 0; side < 2; ++side) {
        Canvas handle = Plate(30, 20, 3, Face::Plain, 41u + static_cast<unsigned>(side));
        Triangle(handle, side == 0 ? 10 : 19, 9, 7, side == 0 ? 2 : 3, kGlyph);
        pictures.push_back({11309 + side, Q(quantiser, handle)});
    }
    pictures.push_back({11508, Q(quantiser, Groove(183, 20, false, false))});
    return pictures;
}

}  // namespace art
