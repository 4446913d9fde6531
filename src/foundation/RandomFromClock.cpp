// The start screen's look of the hour, drawn from the date: apart from the game's generator, so
// the file that reads the clock holds nothing a game decides.
#include "foundation/Random.h"

#include "foundation/Report.h"
#include "platform/SystemServices.h"

int32_t RandomFromClock(uint8_t n) {
    ORV_ASSERT(n > 0);
    if (n == 0) return 0;
    platform::DateTime now = platform::UtcNow();
    return (now.year + now.month + now.dayOfWeek + now.day + now.hour) % n;
}
