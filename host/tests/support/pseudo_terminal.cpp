/*
 * Wraps an openpty pair. The program under test opens the device end by its name, and read()
 * drains the controller end, where bytes written to the device end show up.
 */
#include "pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace gastrovia::test {

PseudoTerminal::PseudoTerminal() {
    char name[128] = {};
    if (openpty(&m_controller, &m_device, name, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    m_name = name;
}

PseudoTerminal::~PseudoTerminal() {
    ::close(m_controller);
    ::close(m_device);
}

std::string PseudoTerminal::read(std::size_t count) const {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < count) {
        pollfd watch{m_controller, POLLIN, 0};
        // Each wait is bounded by a one-second poll timeout, so a silent writer yields the bytes
        // gathered so far instead of blocking.
        if (::poll(&watch, 1, 1000) <= 0) {
            break;
        }
        auto got = ::read(m_controller, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

speed_t PseudoTerminal::device_speed() const {
    termios settings{};
    tcgetattr(m_device, &settings);
    return cfgetospeed(&settings);
}

} // namespace gastrovia::test
