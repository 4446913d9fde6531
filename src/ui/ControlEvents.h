// Event numbers the controls broadcast beside their own ids and message ids.
#pragma once

#include <cstdint>

#include "foundation/EventCodes.h"

namespace controls {

enum ControlEvent : int32_t { ORV_CONTROL_EVENTS(ORV_EVENT_ENUMERATOR) };

}  // namespace controls
