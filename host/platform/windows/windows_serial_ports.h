#pragma once

#include "printing/serial_ports.h"

#include <chrono>

namespace gastrovia {

// COM ports: listed from the registry's device map ("HARDWARE\DEVICEMAP\SERIALCOMM", where
// every serial driver registers its ports) and opened as "\\.\COMn", which also reaches
// COM10 and above.
class WindowsSerialPorts final : public SerialPorts {
public:
    explicit WindowsSerialPorts(std::chrono::milliseconds timeout = std::chrono::seconds(2));

    Result<std::vector<std::string>> port_names() override;
    Result<std::unique_ptr<SerialLink>> open(const std::string& port_name) override;

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace gastrovia
