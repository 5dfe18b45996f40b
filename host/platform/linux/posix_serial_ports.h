#pragma once

#include "printing/serial_ports.h"

#include <chrono>
#include <filesystem>

namespace gastrovia {

// Serial ports as POSIX terminals. Lists the devices under /sys/class/tty that have a driver
// (USB adapters, ACM devices, and built-in UARTs that really exist).
class PosixSerialPorts final : public SerialPorts {
public:
    explicit PosixSerialPorts(std::filesystem::path sysfs_tty = "/sys/class/tty",
                              std::chrono::milliseconds timeout = std::chrono::seconds(2));

    Result<std::vector<std::string>> port_names() override;
    Result<std::unique_ptr<SerialLink>> open(const std::string& port_name) override;

private:
    std::filesystem::path m_sysfs_tty;
    std::chrono::milliseconds m_timeout;
};

} // namespace gastrovia
