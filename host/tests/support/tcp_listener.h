#pragma once

#include <cstdint>
#include <future>
#include <string>

namespace gastrovia::test {

// Listens on 127.0.0.1 at a free port and collects what the first `connections` clients send
// until they close, like a network printer or a CUPS socket device would.
class TcpListener {
public:
    explicit TcpListener(int connections = 1);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    std::uint16_t port() const { return m_port; }
    // The bytes received, once every expected client closed (empty after a 30 s wait).
    std::string received();

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
    std::future<std::string> m_bytes;
};

} // namespace gastrovia::test
