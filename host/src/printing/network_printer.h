#pragma once

#include "result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gastrovia {

// A printer reached over TCP (ESC/POS on port 9100 by convention).
class NetworkPrinter {
public:
    virtual ~NetworkPrinter() = default;
    // Connects, sends every byte and closes; each step has its own time-out.
    virtual Result<Done> send(const std::string& address, std::uint16_t port,
                              std::string_view bytes) = 0;
};

} // namespace gastrovia
