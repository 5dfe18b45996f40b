/*
 * Sends raw bytes to a printer over TCP with a time limit on every wait. The address is parsed
 * into an IP endpoint and a non-blocking socket is opened. The connect is awaited with poll up to
 * the timeout, and the bytes are then written in pieces, each piece waiting until the socket
 * accepts more. Each failure returns a text naming address:port, and the Socket guard closes the
 * descriptor on every path.
 */
#include "posix_network_printer.h"

#include "os_error.h"
#include "printing/ip_endpoint.h"
#include "printing/network_printer_texts.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gastrovia {
namespace {

// Owns one descriptor and closes it at scope end unless it is negative; copying is deleted so the
// descriptor is closed only once.
class Socket {
public:
    explicit Socket(int descriptor) : m_descriptor(descriptor) {}
    ~Socket() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Waits for the socket to become writable; false when the time ran out.
Result<bool> wait_writable(int descriptor, std::chrono::milliseconds timeout) {
    while (true) {
        pollfd watch{descriptor, POLLOUT, 0};
        int ready = ::poll(&watch, 1, static_cast<int>(timeout.count()));
        // A signal interrupted the wait; poll is repeated with the full timeout.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return fail(last_os_error_text());
        }
        // Zero means the timeout passed with no event; a positive count means writable.
        return ready > 0;
    }
}

} // namespace

PosixNetworkPrinter::PosixNetworkPrinter(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

Result<Done> PosixNetworkPrinter::send(const std::string& address, std::uint16_t port,
                                       std::string_view bytes) {
    const std::string where = address + ":" + std::to_string(port);
    auto endpoint = IpEndpoint::parse(address, port);
    if (!endpoint) {
        return fail(network_printer_text::invalid_address(address));
    }
    Socket socket(
        ::socket(endpoint->storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return fail(network_printer_text::no_socket(last_os_error_text()));
    }
    if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&endpoint->storage),
                  endpoint->length) != 0) {
        // EINPROGRESS is the normal answer of a non-blocking connect; any other error fails at
        // once.
        if (errno != EINPROGRESS) {
            return fail(network_printer_text::connect_failed(where, last_os_error_text()));
        }
        auto ready = wait_writable(socket.get(), m_timeout);
        if (!ready) {
            return ready.failure();
        }
        if (!*ready) {
            // The timeout is reported in whole seconds by integer division: 5000 ms gives 5, and
            // 1500 ms gives 1.
            return fail(network_printer_text::no_answer(where, m_timeout.count() / 1000));
        }
        int connect_error = 0;
        socklen_t size = sizeof connect_error;
        // Once a pending connect makes the socket writable, the connect has finished; SO_ERROR
        // tells whether it succeeded.
        getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &connect_error, &size);
        if (connect_error != 0) {
            // Moves the connect's error into errno so the OS error text describes it.
            errno = connect_error;
            return fail(network_printer_text::connect_failed(where, last_os_error_text()));
        }
    }
    while (!bytes.empty()) {
        auto ready = wait_writable(socket.get(), m_timeout);
        // Either a failed poll or a timeout is reported as the printer no longer taking data.
        if (!ready || !*ready) {
            return fail(network_printer_text::stopped_receiving(where));
        }
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // would end the process.
        auto sent = ::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (sent < 0) {
            return fail(network_printer_text::send_failed(where, last_os_error_text()));
        }
        // send may take only part of the data; the rest goes out on the next pass.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return Done{};
}

} // namespace gastrovia
