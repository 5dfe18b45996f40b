/*
 * Owns the Linux system-info, serial-port, spooler and network-printer objects. On each call,
 * services() builds a HostServices from those members and from the data-folder roots function.
 */
#pragma once

#include "commands/host_services.h"
#include "cups_spooler.h"
#include "linux_data_folder_roots.h"
#include "linux_system_info.h"
#include "posix_network_printer.h"
#include "posix_serial_ports.h"

namespace gastrovia {

// The machine as the native commands see it on Linux.
class LinuxServices {
public:
    HostServices services() {
        return HostServices{linux_data_folder_roots, m_system, m_serial_ports, m_spooler,
                            m_network_printer};
    }

    // Exposes only the system facts, which the window's facilities receive apart from the command
    // services.
    const SystemInfo& system() const { return m_system; }

private:
    LinuxSystemInfo m_system;
    PosixSerialPorts m_serial_ports;
    CupsSpooler m_spooler;
    PosixNetworkPrinter m_network_printer;
};

} // namespace gastrovia
