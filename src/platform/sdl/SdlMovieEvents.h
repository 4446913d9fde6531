// The movie player's look at SDL's event queue: keys and mouse events are taken, a request to
// quit is seen but left for the main loop, everything else waits in the queue.
#pragma once

#include "platform/MovieEvents.h"

namespace platform {

class SdlMovieEvents : public MovieEvents {
public:
    void FlushInput() override;
    MovieInput TakeInput() override;
    void Wait(uint32_t ms) override;
};

}  // namespace platform
