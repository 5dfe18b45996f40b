#pragma once

#include <cstddef>
#include <string>
#include <termios.h>

namespace gastrovia::test {

// A pseudo-terminal pair: the host writes to the device end, the test reads the other end
// the way a printer on a serial cable would.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& device_name() const { return m_name; }
    // Reads until `count` bytes arrived or nothing came for a second.
    std::string read(std::size_t count) const;
    speed_t device_speed() const;

private:
    int m_controller = -1;
    int m_device = -1;
    std::string m_name;
};

} // namespace gastrovia::test
