// The queue of packets and the step that runs them.
#include "game/PacketQueue.h"

#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/GameState.h"
#include "game/Packet.h"

namespace {
bool gRunning = false;
}  // namespace

std::deque<std::unique_ptr<Packet>>& PacketQueue::Packets() { return GameState::Active().packets; }

void PacketQueue::Push(std::unique_ptr<Packet> packet) {
    ORV_ASSERT(packet != nullptr);
    if (packet == nullptr) return;
    Packets().push_back(std::move(packet));
}

void PacketQueue::RunNext() {
    auto& packets = Packets();
    if (packets.empty()) return;
    // Taken off first, so a packet that sends another sees a consistent queue.
    std::unique_ptr<Packet> packet = std::move(packets.front());
    packets.pop_front();
    try {
        packet->Execute();
    } catch (const Exception& e) {
        // One failing command must not stop the game.
        ReportCaught(e.GetMessage(), __FILE__, __LINE__);
    }
}

void PacketQueue::RunAll() {
    if (gRunning) return;
    struct RunningFlag {
        RunningFlag() { gRunning = true; }
        ~RunningFlag() { gRunning = false; }
    } flag;
    while (!Packets().empty()) RunNext();
}

int32_t PacketQueue::Count() { return static_cast<int32_t>(Packets().size()); }

void PacketQueue::Clear() { Packets().clear(); }
