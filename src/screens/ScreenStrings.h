// Every string list the screens read, with how many entries they may ask for: the data check
// proves the data holds each of them. A screen that reads a new list or a further entry adds or
// raises its line in ScreenStrings.cpp.
#pragma once

#include <span>

#include "foundation/StringListUse.h"

using ScreenStringUse = StringListUse;

std::span<const ScreenStringUse> ScreenStringUses();
