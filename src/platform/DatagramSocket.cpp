// The choice of socket kind.
#include "platform/DatagramSocket.h"

#include "platform/posix/UdpSocket.h"

namespace platform {

namespace {
// Keeps one process-wide maker, empty at first; replacing it affects only sockets made afterwards.
SocketMaker& Maker() {
    static SocketMaker maker;
    return maker;
}
}  // namespace

std::unique_ptr<DatagramSocket> MakeDatagramSocket() {
    // An empty std::function tests false and falls through to UDP.
    if (Maker()) return Maker()();
    return std::make_unique<UdpSocket>();
}

SocketMaker InstallSocketMaker(SocketMaker maker) {
    SocketMaker old = std::move(Maker());
    Maker() = std::move(maker);
    return old;
}

}  // namespace platform
