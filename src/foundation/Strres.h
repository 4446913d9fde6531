// Holder of the string list file, the 'STR#' lists most texts of the game come from.
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class Strlist;

class Strres : public ResFileHolder<Strres> {
public:
    // Opens "Data\Demo_StrData".
    Strres();
};

// A missing list throws ResourceNotFoundException.
Strlist* GetStringList(int listId);
