// Event numbers the controls broadcast beside their own ids and message ids.
#pragma once

#include <cstdint>

#include "foundation/EventCodes.h"

namespace controls {

ORV_CONTROL_EVENTS(ORV_EVENT_CONSTANT)

}  // namespace controls
