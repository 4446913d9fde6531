// A saved game from bytes, as quick load reads one: the envelope and the whole game record,
// linked up. A game that loads plays on and is saved again; that save must load and give the
// same bytes once more, or the reader and the writer disagree. Neither load nor play may report
// a broken check of the model.
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/SavedGame.h"
#include "support/FuzzWorld.h"

namespace {

std::vector<uint8_t> Save() {
    MemoryStream stream;
    SavedGame::WriteGameToStream(stream);
    return stream.GetBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    if (size > static_cast<size_t>(SavedGame::kMaxFileSize)) return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    try {
        SavedGame::LoadGameFromStream(stream, 3);
    } catch (const Exception&) {
        return 0;
    }
    const std::vector<uint8_t> first = Save();
    MemoryStream again(first);
    SavedGame::LoadGameFromStream(again, 3);
    if (Save() != first) std::abort();
    GetGame()->RunTicks(40);
    FuzzWorld::RequireNoReports("while an accepted saved game loaded and played");
    Save();
    return 0;
}
