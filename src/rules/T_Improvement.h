// A colony improvement: what it yields in each output category, per unit of population and flat.
#pragma once

#include "rules/Tech.h"

class T_Improvement : public Tech {
public:
    static constexpr int32_t kClassId = 6010;
    // Output categories: 0 money, 1 research, 2 espionage, 3 production, 4 population.
    static constexpr int kCategoryCount = 5;

    int32_t GetClassType() const override { return kClassId; }
    // Each category is a pair of text doubles, per-population yield first; a value outside 0 to
    // 10,000 throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // An index outside 0 to 4 is reported; it reads 0 and stores nothing.
    double GetYieldPerPopulation(int category) const;
    double GetFlatYield(int category) const;
    void SetYieldPerPopulation(int category, double value);
    void SetFlatYield(int category, double value);

    // The first category with a flat yield, else the first with a per-population yield; build
    // lists sort improvements by it. An improvement that yields nothing is reported (0).
    int GetMainCategory() const;

private:
    double yieldPerPopulation_[kCategoryCount] = {};
    double flatYield_[kCategoryCount] = {};
};
