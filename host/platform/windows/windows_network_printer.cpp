/*
 * Sends raw bytes to a printer over a Winsock TCP connection. The address must parse as an IP
 * literal, and Winsock is started once per process. The connect runs non-blocking and is waited on
 * with select, bounded by the time-out. The socket then returns to blocking mode with a send
 * time-out of the same length, and the bytes go out in chunks. Each failure becomes a message from
 * network_printer_text, carrying address:port and the system's error text.
 */
#include "windows_network_printer.h"

#include "printing/ip_endpoint.h"
#include "printing/network_printer_texts.h"
#include "windows_text.h"

#include <mutex>
#include <optional>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace gastrovia {
namespace {

// Owns the socket and closes it on every return path of send. It can't be copied, so the handle is
// closed exactly once.
class Socket {
public:
    explicit Socket(SOCKET handle) : m_handle(handle) {}
    ~Socket() {
        if (m_handle != INVALID_SOCKET) {
            closesocket(m_handle);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    SOCKET get() const { return m_handle; }

private:
    SOCKET m_handle;
};

std::string last_socket_error() {
    return windows_os_error_text(static_cast<unsigned long>(WSAGetLastError()));
}

// Winsock is started once for the life of the process.
bool winsock_ready() {
    // call_once makes the startup thread-safe. A failed WSAStartup is remembered and never
    // retried.
    static std::once_flag started;
    static bool ready = false;
    std::call_once(started, [] {
        WSADATA data{};
        ready = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    });
    return ready;
}

} // namespace

WindowsNetworkPrinter::WindowsNetworkPrinter(std::chrono::milliseconds timeout)
    : m_timeout(timeout) {}

Result<Done> WindowsNetworkPrinter::send(const std::string& address, std::uint16_t port,
                                         std::string_view bytes) {
    const std::string where = address + ":" + std::to_string(port);
    auto endpoint = IpEndpoint::parse(address, port);
    if (!endpoint) {
        return fail(network_printer_text::invalid_address(address));
    }
    if (!winsock_ready()) {
        return fail(network_printer_text::no_socket(last_socket_error()));
    }
    // The socket's family follows the parsed endpoint, so IPv4 and IPv6 literals both work.
    Socket socket(::socket(endpoint->storage.ss_family, SOCK_STREAM, IPPROTO_TCP));
    if (socket.get() == INVALID_SOCKET) {
        return fail(network_printer_text::no_socket(last_socket_error()));
    }
    // Connect without blocking so the wait has a limit, then send blocking with a send time-out.
    u_long non_blocking = 1;
    ioctlsocket(socket.get(), FIONBIO, &non_blocking);
    if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&endpoint->storage),
                  endpoint->length) != 0) {
        // WSAEWOULDBLOCK means the connection is under way. Any other error fails at once.
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            return fail(network_printer_text::connect_failed(where, last_socket_error()));
        }
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(socket.get(), &writable);
        FD_SET(socket.get(), &failed);
        // The time-out splits into seconds and microseconds: 5000 ms gives {5, 0}, and 2500 ms
        // gives {2, 500000}.
        timeval limit{static_cast<long>(m_timeout.count() / 1000),
                      static_cast<long>(m_timeout.count() % 1000 * 1000)};
        // Winsock reports a failed non-blocking connect in the exception set and a successful one
        // in the write set. Zero ready sockets means the limit passed.
        int ready = select(0, nullptr, &writable, &failed, &limit);
        if (ready == SOCKET_ERROR) {
            return fail(network_printer_text::connect_failed(where, last_socket_error()));
        }
        if (ready == 0) {
            // The limit is reported in whole seconds, so 2500 ms shows as 2.
            return fail(network_printer_text::no_answer(where, m_timeout.count() / 1000));
        }
        if (FD_ISSET(socket.get(), &failed)) {
            int connect_error = 0;
            int size = sizeof connect_error;
            // SO_ERROR holds the reason the connect failed, such as a refused connection.
            getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&connect_error),
                       &size);
            return fail(network_printer_text::connect_failed(
                where, windows_os_error_text(static_cast<unsigned long>(connect_error))));
        }
    }
    u_long blocking = 0;
    ioctlsocket(socket.get(), FIONBIO, &blocking);
    // On Windows, SO_SNDTIMEO takes milliseconds as a DWORD.
    DWORD send_limit = static_cast<DWORD>(m_timeout.count());
    setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&send_limit),
               sizeof send_limit);
    while (!bytes.empty()) {
        // Each send call carries at most 1 MiB. send may take fewer bytes, so the view advances by
        // the count actually sent.
        int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1u << 20));
        int sent = ::send(socket.get(), bytes.data(), chunk, 0);
        if (sent == SOCKET_ERROR) {
            // A send time-out is reported as the printer no longer taking data, and any other
            // error as a send failure.
            return fail(WSAGetLastError() == WSAETIMEDOUT
                            ? network_printer_text::stopped_receiving(where)
                            : network_printer_text::send_failed(where, last_socket_error()));
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return Done{};
}

} // namespace gastrovia
