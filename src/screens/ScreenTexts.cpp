// The string lists shared by the screens.
#include "screens/ScreenTexts.h"

#include "foundation/StringListId.h"

namespace screen_texts {

// Defines the shared string lists, each with its id, its entry count and a note of its readers, so
// that users bind to one object instead of repeating the numbers.
const StringListId kMoneyTexts{104, 8, "screens: money, owner, unknown, per cent, production, no contact, unlimited"};
const StringListId kTechKinds{105, 10, "research rows and their order: technology kinds"};
const StringListId kPlaceholders{109, 5, "screens: placeholders"};
const StringListId kCrewTexts{20002, 9, "fleet and ship panes: crew texts"};
const StringListId kShipLabels{21000, 12, "ship panes and the build dialog: figure labels"};
// The new fleet's row is entry 6, so the count has to be 7.
const StringListId kTransferTexts{13400, kNewFleetEntry + 1, "ship transfer dialog and its new fleet's row"};
const StringListId kGovernorNotes{47000, 4, "universe screen and advisor reports: governor notes"};

}  // namespace screen_texts
