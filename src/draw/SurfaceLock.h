// Direct access to the pixels of a port's target for the software drawing routines. A target
// without pixels gives no lock: the failure is reported and the caller draws nothing.
#pragma once

#include <cstdint>

#include "foundation/PixelBuffer.h"

class DrawPort;

class SurfaceLock {
public:
    SurfaceLock(DrawPort& port, int32_t x, int32_t y);
    virtual ~SurfaceLock() = default;
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool IsLocked() const { return surface_.base != nullptr; }
    const PixelBuffer& GetSurface() const { return surface_; }
    uint8_t* GetBase() const { return surface_.base; }
    int32_t GetPitch() const { return surface_.pitch; }
    // The pixel asked for at construction; null without a lock or outside the surface.
    uint8_t* GetAddress() const { return address_; }

private:
    PixelBuffer surface_;
    uint8_t* address_ = nullptr;
};
