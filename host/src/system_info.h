#pragma once

#include "json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gastrovia {

struct OsInfo {
    std::string platform;
    std::string arch;
    std::string hostname; // "N/A" when unreadable
    std::string release;  // "N/A" when unreadable
    std::uint64_t total_memory = 0;
    std::uint64_t free_memory = 0;
    unsigned cpu_cores = 0;
};

struct InterfaceAddress {
    enum class Family { IPv4, Other };
    Family family;
    std::string text; // dotted decimal for IPv4
};

struct NetworkInterface {
    std::string name;
    std::vector<InterfaceAddress> addresses; // in the order the system lists them
    std::optional<std::string> mac;
};

// What the machine says about itself; one implementation per platform.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual OsInfo os_info() const = 0;
    // Nothing when the interface list can't be read.
    virtual std::optional<std::vector<NetworkInterface>> network_interfaces() const = 0;
};

Json os_info_record(const OsInfo& info);

// The network record of the first interface whose first IPv4 address is not a loopback one,
// or null when none qualifies.
Json network_record(const std::vector<NetworkInterface>& interfaces);

} // namespace gastrovia
