#include "app/terminal_addresses.h"

#include <boost/asio/ip/address.hpp>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace gastrovia::app {
namespace ip = boost::asio::ip;

std::vector<std::string> terminal_addresses(const std::string& listen_address) {
    auto listening = ip::make_address(listen_address);
    if (!listening.is_unspecified()) {
        return {listening.to_string()};
    }
    std::vector<std::string> found;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        // If the interfaces cannot be listed, the result is empty and no "terminals connect to"
        // line is printed.
        return found;
    }
    for (auto* entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) {
            continue;
        }
        ip::address address;
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            // ntohl turns the network-order address into the host-order integer that address_v4
            // expects.
            address = ip::address_v4(ntohl(v4->sin_addr.s_addr));
        } else if (entry->ifa_addr->sa_family == AF_INET6 && listening.is_v6()) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            ip::address_v6::bytes_type bytes;
            std::copy(std::begin(v6->sin6_addr.s6_addr), std::end(v6->sin6_addr.s6_addr),
                      bytes.begin());
            auto candidate = ip::address_v6(bytes);
            // A link-local address needs its interface named, which terminals
            // cannot be expected to type.
            if (candidate.is_link_local()) {
                continue;
            }
            address = candidate;
        } else {
            continue;
        }
        found.push_back(address.to_string());
    }
    freeifaddrs(interfaces);
    return found;
}

std::string host_and_port(const std::string& address, unsigned short port) {
    bool v6 = address.find(':') != std::string::npos;
    return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

std::string http_url(const std::string& address, unsigned short port) {
    return "http://" + host_and_port(address, port);
}

} // namespace gastrovia::app
