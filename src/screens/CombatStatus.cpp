// The order panel's plate.
#include "screens/CombatStatus.h"

#include "foundation/Report.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"

// Draws the plate at the pane's top left corner; without a port it reports an assertion and draws
// nothing.
void CombatStatus::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("CombatStatus", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    DrawPictureById(*port, 0, kPlate, frame.left, frame.top);
}
