// The star at the centre of every sector: its kind chooses its pictures and its map colour.
#pragma once

#include <cstdint>
#include <memory>

#include "universe/UniverseObject.h"

class Star : public UniverseObject {
public:
    static constexpr int32_t kClassId = 7002;
    static constexpr int32_t kKindCount = 7;

    Star();

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    bool IsStar() const override { return true; }

    // Kind 0..6; the picture follows it.
    void SetKind(int32_t kind);
    int32_t GetKind() const { return kind_; }
    // The colour value of the kind (39968 for kind 0 down to 2498 for kind 6).
    int32_t GetColor() const { return StarValueFromKind(kind_); }

    static int32_t StarValueFromKind(int32_t kind) { return 39968 - 6245 * kind; }
    // The picture of a star kind in the system view; + 1000 is the galaxy-map picture.
    static int32_t PictureOfKind(int32_t kind) { return 5000 + 50 * kind; }

private:
    int32_t kind_ = 0;
};

std::unique_ptr<Persistent> CreateStar();
