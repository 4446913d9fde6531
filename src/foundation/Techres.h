// Holder of the technology file; technologies are numbered 1 up in id order.
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class Resource;

class Techres : public ResFileHolder<Techres> {
public:
    // Opens "Data\Demo_TechData".
    Techres();
};

uint16_t CountTechs();
// Technology n (1 to CountTechs()) is the n-th 'TECH' entry; null for any other number.
Resource* GetTech(int number);
