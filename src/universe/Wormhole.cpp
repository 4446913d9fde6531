// Wormholes: linking, naming and their record.
#include "universe/Wormhole.h"

#include <string>

#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"

// Ties two wormhole ends together and carries that tie through saving and loading. Link sets one
// end only and builds its name from a prefix and the star of the twin's sector, so the twin needs
// its sector, and that star its name, beforehand. Write stores the twin's id and the home sector's
// index in place of pointers. Read keeps those numbers and clears the pointers, which stay null
// until ResolveIds looks them up.
const StringListId Wormhole::kNameList{110, Wormhole::kComponentCountEntry + 1, "wormhole names, the design screen's count of a component"};

Wormhole::Wormhole() {
    // CreateWormhole comes through here too, so a wormhole made for loading also spends this draw
    // before Read replaces its frame.
    SetFrame(LOGGED_ROLL(45));
    SetPicture(8000);
}

void Wormhole::Link(Wormhole* twin) {
    ORV_ASSERT(twin && twin != this);
    if (!twin || twin == this) return;
    twin_ = twin;
    Sector* twinSector = twin->GetSector();
    ORV_ASSERT(twinSector);
    StringC name;
    GetString(name, kNameList, kNamePrefixEntry);
    if (twinSector) name.AppendString(twinSector->GetStar().GetName());
    SetName(name);
}

void Wormhole::ResolveIds(Universe& universe) {
    UniverseObject::ResolveIds(universe);
    twin_ = universe.FindWormhole(twinId_);
    if (!twin_ || twin_ == this) {
        throw FormatException::Refused("wormhole " + std::to_string(GetId()) + " twin " + std::to_string(twinId_) +
                                       ", which is no other wormhole");
    }
    // The index comes from the file, so its range is checked before it is used to fetch the
    // sector.
    if (homeIndex_ < 0 || homeIndex_ >= universe.GetSectorCount()) {
        throw FormatException::OutOfBounds("wormhole", "sector", homeIndex_, 0, universe.GetSectorCount() - 1);
    }
    home_ = universe.GetSector(homeIndex_);
}

Stream& Wormhole::Write(Stream& stream) const {
    UniverseObject::Write(stream);
    ORV_ASSERT(twin_ && home_);
    stream.WriteInt(twin_ ? twin_->GetId() : -1);
    stream.WriteInt(home_ ? home_->GetIndex() : -1);
    stream.WriteUChar(flag_);
    WriteEndMarker(stream);
    return stream;
}

Stream& Wormhole::Read(Stream& stream) {
    UniverseObject::Read(stream);
    stream.ReadInt(twinId_).ReadInt(homeIndex_).ReadUChar(flag_);
    ReadEndMarker(stream);
    twin_ = nullptr;
    home_ = nullptr;
    return stream;
}

std::unique_ptr<Persistent> CreateWormhole() { return std::make_unique<Wormhole>(); }
