// An IPv4 address and UDP port of a peer, in host byte order; how datagram sockets name peers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct NetAddress {
    uint32_t ipv4 = 0;
    uint16_t port = 0;

    bool IsSet() const { return ipv4 != 0 && port != 0; }
    bool operator==(const NetAddress&) const = default;
    // "a.b.c.d:port"
    std::string ToText() const;
};

// Parses "host[:port]": a dotted IPv4 address or a host name, and a port 1..65535 (the default
// port when none is given). Nothing for an empty, malformed or unknown host, or a bad port.
std::optional<NetAddress> ResolveAddress(std::string_view text, uint16_t defaultPort);

}  // namespace platform
