#pragma once

#include "printing/network_printer.h"

#include <chrono>

namespace gastrovia {

// ESC/POS over a TCP socket. The address must be an IP literal: the settings ask for the
// printer's IP, and a name lookup could hold the window for a long time.
class PosixNetworkPrinter final : public NetworkPrinter {
public:
    explicit PosixNetworkPrinter(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    Result<Done> send(const std::string& address, std::uint16_t port,
                      std::string_view bytes) override;

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace gastrovia
