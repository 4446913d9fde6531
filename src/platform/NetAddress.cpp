// Naming peers: text forms of addresses and the resolver.
#include "platform/NetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace platform {

// Converts peer addresses to text and back, with ipv4 in host byte order so its top byte is the
// first number. ResolveAddress splits off the port, tries the host as a dotted address and only
// then asks the system resolver, which can block.
std::string NetAddress::ToText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", static_cast<unsigned>(ipv4 >> 24),
                  static_cast<unsigned>((ipv4 >> 16) & 0xFF), static_cast<unsigned>((ipv4 >> 8) & 0xFF),
                  static_cast<unsigned>(ipv4 & 0xFF), static_cast<unsigned>(port));
    return text;
}

std::optional<NetAddress> ResolveAddress(std::string_view text, uint16_t defaultPort) {
    std::string_view host = text;
    uint16_t port = defaultPort;
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const std::string_view digits = text.substr(colon + 1);
        unsigned value = 0;
        // Parsing must consume the whole text after the colon: "80x" stops early and "70000" is
        // out of range, so both are refused, as is an empty port.
        auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || last != digits.data() + digits.size() || digits.empty() || value == 0 ||
            value > 65535) {
            return std::nullopt;
        }
        port = static_cast<uint16_t>(value);
    }
    if (host.empty() || port == 0 || host.size() > 253) return std::nullopt;
    const std::string name(host);
    in_addr dotted{};
    if (inet_pton(AF_INET, name.c_str(), &dotted) == 1) {
        NetAddress address{ntohl(dotted.s_addr), port};
        if (!address.IsSet()) return std::nullopt;
        return address;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type keeps the resolver from repeating each address per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    NetAddress address;
    for (const addrinfo* each = found; each; each = each->ai_next) {
        if (each->ai_family != AF_INET || each->ai_addrlen < sizeof(sockaddr_in)) continue;
        sockaddr_in in{};
        std::memcpy(&in, each->ai_addr, sizeof in);
        address = NetAddress{ntohl(in.sin_addr.s_addr), port};
        break;
    }
    // The address was copied out, so the list can go before either return; with no usable entry it
    // stays unset.
    freeaddrinfo(found);
    if (!address.IsSet()) return std::nullopt;
    return address;
}

}  // namespace platform
