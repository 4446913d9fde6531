// Human players: construction and their record.
#include "empire/Human.h"

#include "foundation/Stream.h"

// Builds a human player from an index cut to its low byte (257 becomes 1) or from a record, where
// this class's end marker follows the base player's data.
Human::Human(int32_t index) { SetIndex(index & 0xFF); }

Human::Human(Stream& stream) : player(ForReading{}) { Human::Read(stream); }

Human::Human() : player(ForReading{}) {}

Stream& Human::Read(Stream& stream) {
    player::Read(stream);
    ReadEndMarker(stream);
    return stream;
}

Stream& Human::Write(Stream& stream) const {
    player::Write(stream);
    WriteEndMarker(stream);
    return stream;
}

std::unique_ptr<Persistent> CreateHuman() { return std::make_unique<Human>(); }
