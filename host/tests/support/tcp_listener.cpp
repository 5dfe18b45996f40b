/*
 * Collects bytes from a fixed number of loopback clients on a background task that the constructor
 * starts; received() blocks on that task's future. The destructor shuts the socket down and waits
 * on the future before closing, so the descriptor stays open while the task may still use it.
 */
#include "tcp_listener.h"

#include "loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace gastrovia::test {

TcpListener::TcpListener(int connections) {
    auto listening = listen_on_loopback(4);
    m_socket = listening.descriptor;
    m_port = listening.port;
    m_bytes = std::async(std::launch::async, [socket = m_socket, connections] {
        std::string bytes;
        for (int served = 0; served < connections; ++served) {
            pollfd watch{socket, POLLIN, 0};
            // Each client gets up to 30 seconds to connect. A timeout ends collection early and
            // returns what earlier clients sent.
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
