#pragma once

#include <cstdint>

namespace gastrovia::test {

// A TCP socket listening on 127.0.0.1 at a free port; throws when none can be had.
struct LoopbackSocket {
    int descriptor;
    std::uint16_t port;
};

LoopbackSocket listen_on_loopback(int backlog);

} // namespace gastrovia::test
