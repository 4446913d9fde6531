// The messages made at run time that exceptions carry.
#include "foundation/Exception.h"

#include <set>

namespace {
// Program-wide and only ever added to: the texts of refusals, never read by a game.
std::set<std::string> gKeptMessages;
}  // namespace

const char* KeepMessage(std::string text) { return gKeptMessages.insert(std::move(text)).first->c_str(); }
