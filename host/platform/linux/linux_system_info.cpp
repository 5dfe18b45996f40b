/*
 * Gathers operating-system facts and the network-interface list for the Linux SystemInfo. os_info
 * fills in the platform, architecture, kernel release, host name, memory figures and core count.
 * It falls back to "N/A" when uname or gethostname fails, and leaves the memory fields at their
 * defaults when sysinfo fails. network_interfaces walks the getifaddrs list once and groups
 * entries by interface name in first-seen order. It turns IPv4 entries into text, AF_PACKET
 * entries into a MAC, and every other family into an empty Other address.
 */
#include "linux_system_info.h"

#include <arpa/inet.h>
#include <cstdio>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <map>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace gastrovia {
namespace {

// The text reported for any fact the system will not give.
constexpr const char* k_unknown = "N/A";

std::string host_name() {
    char name[256] = {};
    // Passing one byte less than the zero-filled buffer keeps the last byte zero, so the name
    // stays terminated even when it fills the buffer; an empty name counts as unknown.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return k_unknown;
    }
    return name;
}

// "MemAvailable" is what a new program can use without swapping, the counterpart of
// Windows' available physical memory; sysinfo's free RAM would leave out the page cache.
std::uint64_t available_memory(const struct sysinfo& figures) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    // Reads key, number and unit in turn; for "MemAvailable: 2048000 kB" this returns 2048000 *
    // 1024 = 2097152000 bytes.
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    // Without /proc/meminfo or its MemAvailable line, this falls back to sysinfo's free RAM,
    // scaled by mem_unit because freeram counts units of that size.
    return static_cast<std::uint64_t>(figures.freeram) * figures.mem_unit;
}

// Writes each byte as two lowercase hex digits and puts colons between them, so bytes 0, 26, 43
// give "00:1a:2b"; a zero-length address gives "N/A".
std::string mac_text(const sockaddr_ll& link) {
    if (link.sll_halen == 0) {
        return k_unknown;
    }
    std::string text;
    // Room for ":ff" plus the terminating zero.
    char octet[4];
    for (int index = 0; index < link.sll_halen; ++index) {
        std::snprintf(octet, sizeof octet, index == 0 ? "%02x" : ":%02x", link.sll_addr[index]);
        text += octet;
    }
    return text;
}

} // namespace

OsInfo LinuxSystemInfo::os_info() const {
    OsInfo info;
    info.platform = "linux";
    struct utsname names {};
    bool has_names = uname(&names) == 0;
    info.arch = has_names ? names.machine : k_unknown;
    info.release = has_names ? names.release : k_unknown;
    info.hostname = host_name();
    struct sysinfo figures {};
    if (sysinfo(&figures) == 0) {
        // totalram counts units of mem_unit bytes; widening to 64 bits before the multiply keeps
        // the byte count from overflowing where unsigned long is 32 bits.
        info.total_memory = static_cast<std::uint64_t>(figures.totalram) * figures.mem_unit;
        info.free_memory = available_memory(figures);
    }
    // hardware_concurrency may return 0 when the count cannot be determined.
    info.cpu_cores = std::thread::hardware_concurrency();
    return info;
}

std::optional<std::vector<NetworkInterface>> LinuxSystemInfo::network_interfaces() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return std::nullopt;
    }
    std::vector<NetworkInterface> interfaces;
    // Maps each interface name to its index in interfaces, so all entries of one interface join
    // one record while the vector keeps first-seen order.
    std::map<std::string, std::size_t> position;
    auto interface_named = [&](const char* name) -> NetworkInterface& {
        // emplace leaves an existing mapping alone, so a repeated name returns the record made at
        // its first appearance.
        auto [found, inserted] = position.emplace(name, interfaces.size());
        if (inserted) {
            interfaces.push_back(NetworkInterface{name, {}, std::nullopt});
        }
        return interfaces[found->second];
    };
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Entries without an address are skipped, so such an interface appears only if another of
        // its entries has one.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        auto& target = interface_named(entry->ifa_name);
        switch (entry->ifa_addr->sa_family) {
        case AF_INET: {
            char text[INET_ADDRSTRLEN] = {};
            auto* address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr);
            inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
            target.addresses.push_back({InterfaceAddress::Family::IPv4, text});
            break;
        }
        case AF_PACKET: {
            auto* link = reinterpret_cast<sockaddr_ll*>(entry->ifa_addr);
            // Loopback and zero-length hardware addresses leave mac as nullopt.
            if (link->sll_hatype != ARPHRD_LOOPBACK && link->sll_halen > 0) {
                target.mac = mac_text(*link);
            }
            break;
        }
        default:
            // IPv6 and every other family are recorded only as an Other entry with empty text.
            target.addresses.push_back({InterfaceAddress::Family::Other, {}});
        }
    }
    freeifaddrs(list);
    return interfaces;
}

} // namespace gastrovia
