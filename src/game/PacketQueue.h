// The packets waiting to run, oldest first, kept by the active game state: every machine runs them
// in the same order.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

class Packet;

class PacketQueue {
public:
    // Appends the packet at the tail; the queue owns it until it has run.
    static void Push(std::unique_ptr<Packet> packet);
    // Runs and deletes the oldest packet; nothing when the queue is empty.
    static void RunNext();
    // Runs every queued packet, oldest first, including those queued while it runs. A call
    // made while the queue is already running returns at once: the outer run reaches them.
    static void RunAll();
    static int32_t Count();
    // Deletes every queued packet unrun (a game ends, a test starts).
    static void Clear();

private:
    static std::deque<std::unique_ptr<Packet>>& Packets();
};
