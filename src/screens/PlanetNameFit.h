// A planet's name cut to a place: its own part (what follows the system's name, "Three" of
// "Achernar Vey Three") is what tells the planets of a system apart, so the system's part gives
// way first ("Achern... Three"), and only a place too narrow for the own part cuts that too
// (ColumnText's rule for a text with an end to keep).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/StringC.h"

class Planet;

class PlanetNameFit {
public:
    using Measure = std::function<int32_t(const std::string&)>;

    // The planet's own part of its name: what follows its system's name and a blank; the whole
    // name for a planet named otherwise.
    static std::string OwnPart(const Planet& planet);
    // What a cell or a label keeps of the planet's name when it cuts it to its place: its own part.
    static StringC Keep(const Planet& planet);
    // The planet's name fitted to width.
    static std::string Of(const Measure& measure, const Planet& planet, int32_t width);
};
