// The string lists that several screens, rows and dialogs read, each declared once here so its
// count is the most any of them reads.
#pragma once

#include <cstdint>

class StringListId;

namespace screen_texts {

extern const StringListId kMoneyTexts;    // 104: money sign, owner, unknown, per cent, production, no contact, unlimited
extern const StringListId kTechKinds;     // 105: technology kinds, by record class
extern const StringListId kPlaceholders;  // 109: empty, zero, n/a, room for, a value not shown
extern const StringListId kCrewTexts;     // 20002: a fleet's crew and training
extern const StringListId kShipLabels;    // 21000: a ship's figures
extern const StringListId kTransferTexts; // 13400: the ship transfer dialog and its new fleet's row
extern const StringListId kGovernorNotes; // 47000: governor notes of the universe screen and reports

// The transfer dialog's row that makes a new fleet.
constexpr int32_t kNewFleetEntry = 6;

}  // namespace screen_texts
