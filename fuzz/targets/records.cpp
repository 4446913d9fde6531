// Saved records from bytes: the universe, a fleet, and every class the registry reads by id
// (players, stars, planets, wormholes, resources). Each record that reads is linked up and
// written again, as a load and the next save would.
//
// Input: a byte choosing the record (0 universe, 1 fleet, any other: class id and record, as
// ReadObject reads them), then the record.
#include <cstdint>
#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "foundation/Persistent.h"
#include "support/FuzzWorld.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

enum RecordKind : uint8_t { kUniverse = 0, kFleet = 1 };

void UseUniverse(Universe& universe) {
    universe.ResolveSectorIds();
    universe.ResolveSelection();
    const int32_t count = universe.GetSectorCount();
    Universe::Path path{};
    for (int32_t from = 0; from < count; ++from) {
        const Sector* start = universe.GetSector(from);
        const Sector* end = universe.GetSector(count - 1 - from);
        if (start && end) universe.FindRoute(*start, *end, path);
        universe.GetJumpDistance(from, count - 1 - from);
    }
    MemoryStream out;
    universe.Write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    if (size < 1) return 0;
    MemoryStream stream(data + 1, static_cast<int32_t>(size - 1));
    try {
        switch (data[0]) {
            case kUniverse: {
                Universe universe;
                universe.Read(stream);
                UseUniverse(universe);
                break;
            }
            case kFleet: {
                Fleet fleet(nullptr, stream);
                MemoryStream out;
                fleet.Write(out);
                break;
            }
            default: {
                std::unique_ptr<Persistent> object = ReadObject(stream);
                MemoryStream out;
                if (object) WriteObject(out, *object);
                break;
            }
        }
    } catch (const Exception&) {
    }
    return 0;
}
