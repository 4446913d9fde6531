// What a game's record holds of one machine's screens rather than of the game: the place each
// player looks at and what its screens advance as they draw, or hand from one dialog to the next.
// A save keeps these fields with the game; the digest the machines of a network game compare
// leaves them out, since each player's screens keep their own. Every other field of the record is
// the game's. The record's writers write a view field only through Stream::WriteView, naming it
// here; nothing else of the record may tell the streams apart.
#pragma once

#include <cstdint>

enum class ViewField : uint8_t {
    kSystemShown,
    kObjectSelected,
    kPictureFrame,
    kSatelliteAngle,
    kAdvisorArea,
};

struct ViewFieldInfo {
    ViewField field;
    // As the README names it among what the session's digest leaves out.
    const char* words;
};

inline constexpr ViewFieldInfo kViewFields[] = {
    {ViewField::kSystemShown, "the system shown"},
    {ViewField::kObjectSelected, "the object selected"},
    {ViewField::kPictureFrame, "each picture's frame"},
    {ViewField::kSatelliteAngle, "each satellite's angle"},
    {ViewField::kAdvisorArea, "the advisor area that an advisor's report hands to the appointment dialog"},
};
