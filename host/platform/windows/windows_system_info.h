#pragma once

#include "system_info.h"

namespace gastrovia {

// Memory and processors from the kernel, the release from the registry key
// "SOFTWARE\Microsoft\Windows NT\CurrentVersion", adapters from GetAdaptersAddresses.
class WindowsSystemInfo final : public SystemInfo {
public:
    OsInfo os_info() const override;
    std::optional<std::vector<NetworkInterface>> network_interfaces() const override;
};

} // namespace gastrovia
