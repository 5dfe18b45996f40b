/*
 * Describes the machine on Windows. os_info combines the kernel's memory and processor counts with
 * the host name and with a release read from the registry. network_interfaces walks the adapter
 * list. Values that cannot be read become "N/A" instead of failing the whole report.
 */
#include "windows_system_info.h"

#include "windows_text.h"

#include <cstdio>

// Winsock before windows.h, and both before the IP helper that uses their types.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

namespace gastrovia {
namespace {

constexpr const char* k_unknown = "N/A";

// Gives for example "10 (19045)" from the major version number and the build string. If either
// value is missing, the whole release is "N/A".
std::string release_from_registry() {
    constexpr wchar_t key[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    DWORD major = 0;
    DWORD size = sizeof major;
    wchar_t build[32] = {};
    // RegGetValueW takes sizes in bytes, so the 32-character buffer is passed as 64.
    DWORD build_size = sizeof build;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"CurrentMajorVersionNumber", RRF_RT_REG_DWORD,
                     nullptr, &major, &size) != ERROR_SUCCESS ||
        RegGetValueW(HKEY_LOCAL_MACHINE, key, L"CurrentBuildNumber", RRF_RT_REG_SZ, nullptr, build,
                     &build_size) != ERROR_SUCCESS) {
        return k_unknown;
    }
    return std::to_string(major) + " (" + to_utf8(build) + ")";
}

std::string host_name() {
    wchar_t name[256] = {};
    DWORD size = 256;
    // On success, size holds the number of characters written without the terminator, so it bounds
    // the view that is converted.
    if (!GetComputerNameExW(ComputerNamePhysicalDnsHostname, name, &size) || size == 0) {
        return k_unknown;
    }
    return to_utf8(std::wstring_view(name, size));
}

} // namespace

OsInfo WindowsSystemInfo::os_info() const {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    SYSTEM_INFO processors{};
    GetSystemInfo(&processors);
    // The architecture is the fixed text "x86_64"; it is not asked of the system.
    return OsInfo{"windows",
                  "x86_64",
                  host_name(),
                  release_from_registry(),
                  memory.ullTotalPhys,
                  memory.ullAvailPhys,
                  processors.dwNumberOfProcessors};
}

std::optional<std::vector<NetworkInterface>> WindowsSystemInfo::network_interfaces() const {
    // Starts with 16 KiB. If that is too small, the first call reports the size it needs, the
    // buffer grows once, and the second call fills it.
    ULONG size = 16 * 1024;
    std::vector<BYTE> buffer(size);
    auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
    if (GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, adapters, &size) == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
    }
    if (GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, adapters, &size) != NO_ERROR) {
        return std::nullopt;
    }
    std::vector<NetworkInterface> interfaces;
    for (auto* adapter = adapters; adapter != nullptr; adapter = adapter->Next) {
        NetworkInterface entry{to_utf8(adapter->FriendlyName), {}, std::nullopt};
        for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            // Addresses that are not IPv4, IPv6 included, are kept as family Other with empty
            // text.
            if (address->sa_family != AF_INET) {
                entry.addresses.push_back({InterfaceAddress::Family::Other, {}});
                continue;
            }
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                      sizeof text);
            entry.addresses.push_back({InterfaceAddress::Family::IPv4, text});
        }
        // An adapter without a hardware address keeps mac as nothing. Otherwise each byte becomes
        // two lowercase hex digits joined by colons, for example 00:1a:2b:3c:4d:5e.
        if (adapter->PhysicalAddressLength > 0) {
            std::string mac;
            // Holds ":ff" plus the terminator.
            char octet[4];
            for (ULONG index = 0; index < adapter->PhysicalAddressLength; ++index) {
                std::snprintf(octet, sizeof octet, index == 0 ? "%02x" : ":%02x",
                              adapter->PhysicalAddress[index]);
                mac += octet;
            }
            entry.mac = mac;
        }
        interfaces.push_back(std::move(entry));
    }
    return interfaces;
}

} // namespace gastrovia
