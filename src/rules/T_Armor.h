// Armour: the largest hull it can be built with and the factor it gives a hull's structure.
#pragma once

#include "rules/Tech.h"

class T_Armor : public Tech {
public:
    static constexpr int32_t kClassId = 6008;

    int32_t GetClassType() const override { return kClassId; }
    // The factor is stored as text; a value not above 0 or above 100 throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The largest hull kind 0 to 5 that can be built with it.
    uint8_t GetLargestHull() const { return largestHull_; }
    // Multiplies the hull's structure.
    double GetStructureFactor() const { return structureFactor_; }

private:
    uint8_t largestHull_ = 0;
    double structureFactor_ = 1.0;
};
