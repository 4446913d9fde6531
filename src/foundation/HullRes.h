// Holder of the hull file: structure and space of the hull kinds (kHullKindCount).
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class HullResource;

class HullRes : public ResFileHolder<HullRes> {
public:
    static constexpr const char* kFileName = "Data\\HullData";

    // Opens kFileName.
    HullRes();
};

// Hull kind k is id 2000 + k; a missing hull throws ResourceNotFoundException.
HullResource* GetHull(int id);
// Whether the open hull file holds that id; false without a hull file.
bool HasHull(int id);
