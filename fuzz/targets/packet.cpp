// Datagrams from other players' machines: each command is read through the packet stream, queued
// and run in a live game, which then plays on so that what the commands changed is used.
//
// Input: commands one after another, each a type byte, a sender byte, a 16-bit little-endian
// length and that many bytes of the packet.
#include <algorithm>
#include <cstdint>

#include "foundation/Exception.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "support/FuzzWorld.h"

namespace {

constexpr int kTicksAfter = 80;
constexpr int kHeaderBytes = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    Game& game = world.StartSmallGame();
    size_t at = 0;
    while (size - at >= kHeaderBytes) {
        const int32_t type = data[at];
        const int32_t sender = data[at + 1];
        const int32_t length = data[at + 2] | data[at + 3] << 8;
        at += kHeaderBytes;
        // A datagram announces its length; one that claims more than arrived is cut short.
        const int32_t arrived = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(length), size - at));
        PacketStream::QueueReceivedPacket(type, arrived, data + at, sender);
        at += static_cast<size_t>(arrived);
    }
    try {
        PacketQueue::RunAll();
        FuzzWorld::Play(game, kTicksAfter);
    } catch (const Exception&) {
        // The main loop reports a failed command or idler and plays on; so does this.
    }
    return 0;
}
