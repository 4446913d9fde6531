// Every string list the model reads, with how many entries it may ask for: the data compiler
// refuses data without them, as it does the screens' lists. Code of the model that reads a new
// list or a further entry adds or raises its line in ModelStringUses.cpp.
#pragma once

#include <span>

#include "foundation/StringListUse.h"

std::span<const StringListUse> ModelStringUses();
