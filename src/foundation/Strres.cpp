// The string list file's holder and the lookup of a 'STR#' list by id.
#include "foundation/Strres.h"

#include "foundation/FormatException.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Strlist.h"

Strres::Strres() : ResFileHolder("Data\\Demo_StrData") { ReadAllOf(kTagStringList); }

Strlist* GetStringList(int listId) {
    ResFile* file = Strres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    auto* list = dynamic_cast<Strlist*>(file->GetResource(kTagStringList, listId));
    if (!list) throw FormatException("'STR#' resource that is no string list");
    return list;
}
