#pragma once

#include <cstddef>

namespace gastrovia::http {

// Counts the client connections open in this process (HTTP and WebSocket),
// so the accept loop can stop below the descriptor limit. Held for the life
// of one connection.
class ConnectionSlot {
public:
    ConnectionSlot();
    ~ConnectionSlot();
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

    static std::size_t open();
};

} // namespace gastrovia::http
