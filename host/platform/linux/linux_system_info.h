#pragma once

#include "system_info.h"

namespace gastrovia {

// Reads the running Linux machine: uname, sysinfo, the host name and getifaddrs.
class LinuxSystemInfo final : public SystemInfo {
public:
    OsInfo os_info() const override;
    std::optional<std::vector<NetworkInterface>> network_interfaces() const override;
};

} // namespace gastrovia
