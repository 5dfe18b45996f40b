#pragma once

#include "printing/network_printer.h"

#include <chrono>

namespace gastrovia {

// ESC/POS over a Winsock TCP connection to an IP literal, each step with its own time-out.
class WindowsNetworkPrinter final : public NetworkPrinter {
public:
    explicit WindowsNetworkPrinter(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    Result<Done> send(const std::string& address, std::uint16_t port,
                      std::string_view bytes) override;

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace gastrovia
