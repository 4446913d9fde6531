// Direct access to the pixels of a port's target.
#include "draw/SurfaceLock.h"

#include <cstddef>

#include "draw/DrawPort.h"
#include "draw/Offscreen.h"

// Finds the target's pixel buffer and one pixel's address in it, a byte per pixel: with pitch 640,
// point (3, 2) is base + 1283. A point outside leaves the address null but the lock held.
SurfaceLock::SurfaceLock(DrawPort& port, int32_t x, int32_t y) {
    Offscreen* target = port.GetTarget();
    if (target != nullptr) {
        surface_ = target->GetSurface();
    }
    if (surface_.base == nullptr) {
        ReportDrawError("NOSURFACE", "The port's target has no pixels to lock.", __FILE__, __LINE__,
                        nullptr, nullptr);
        return;
    }
    if (x >= 0 && y >= 0 && x < surface_.width && y < surface_.height) {
        address_ = surface_.base + static_cast<ptrdiff_t>(y) * surface_.pitch + x;
    }
}
