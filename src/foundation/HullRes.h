// Holder of the hull file: structure and space of the hull kinds (kHullKindCount).
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class HullResource;

class HullRes : public ResFileHolder<HullRes> {
public:
    // Opens "Data\HullData".
    HullRes();
};

// Hull kind k is id 2000 + k; a missing hull throws ResourceNotFoundException.
HullResource* GetHull(int id);
