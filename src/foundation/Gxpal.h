// A palette resource ('CPLT'): 256 colours, kept as the entries the screen palette takes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/PaletteEntry.h"
#include "foundation/Resource.h"

class Gxpal : public Resource {
public:
    static constexpr int32_t kClassId = 1000;

    // All black, with the flags every palette carries.
    Gxpal();

    int32_t GetClassType() const override { return kClassId; }
    // 256 x red, green, blue.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    const PaletteEntries& GetEntries() const { return entries_; }
    // The colour of an entry packed as red | green << 8 | blue << 16.
    uint32_t GetColor(int index) const;
    void SetColor(int index, uint8_t red, uint8_t green, uint8_t blue);

    // Takes the palette of a PCX file; false (the palette unchanged) when it cannot be read.
    bool LoadFromPcx(const std::string& path);

private:
    PaletteEntries entries_{};
};
