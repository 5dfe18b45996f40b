#pragma once

#include <cstdint>
#include <optional>
#include <string>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace gastrovia {

// A printer's address as the socket API takes it. Only IP literals: the settings ask for the
// printer's IP, and a name lookup could hold the window for a long time.
struct IpEndpoint {
    sockaddr_storage storage{};
    socklen_t length = 0;

    static std::optional<IpEndpoint> parse(const std::string& address, std::uint16_t port) {
        IpEndpoint endpoint;
        auto* v4 = reinterpret_cast<sockaddr_in*>(&endpoint.storage);
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&endpoint.storage);
        if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
            v4->sin_family = AF_INET;
            v4->sin_port = htons(port);
            endpoint.length = sizeof(sockaddr_in);
            return endpoint;
        }
        if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(port);
            endpoint.length = sizeof(sockaddr_in6);
            return endpoint;
        }
        return std::nullopt;
    }
};

} // namespace gastrovia
