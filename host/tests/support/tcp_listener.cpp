#include "tcp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace gastrovia::test {

TcpListener::TcpListener(int connections) {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_socket, 4) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    m_port = ntohs(address.sin_port);
    m_bytes = std::async(std::launch::async, [socket = m_socket, connections] {
        std::string bytes;
        for (int served = 0; served < connections; ++served) {
            pollfd watch{socket, POLLIN, 0};
            if (::poll(&watch, 1, 30000) <= 0) {
                break;
            }
            int client = ::accept(socket, nullptr, nullptr);
            if (client < 0) {
                break;
            }
            char buffer[4096];
            ssize_t count = 0;
            while ((count = ::read(client, buffer, sizeof buffer)) > 0) {
                bytes.append(buffer, static_cast<std::size_t>(count));
            }
            ::close(client);
        }
        return bytes;
    });
}

TcpListener::~TcpListener() {
    ::shutdown(m_socket, SHUT_RDWR);
    if (m_bytes.valid()) {
        m_bytes.wait();
    }
    ::close(m_socket);
}

std::string TcpListener::received() {
    return m_bytes.get();
}

} // namespace gastrovia::test
