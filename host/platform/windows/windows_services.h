/*
 * Bundles the Windows system info, serial ports, spooler and network printer with the Windows data
 * folder roots, and hands them to the native commands as one HostServices.
 */
#pragma once

#include "commands/host_services.h"
#include "windows_data_folder_roots.h"
#include "windows_network_printer.h"
#include "windows_serial_ports.h"
#include "windows_spooler.h"
#include "windows_system_info.h"

namespace gastrovia {

// The machine as the native commands see it on Windows.
class WindowsServices {
public:
    HostServices services() {
        return HostServices{windows_data_folder_roots, m_system, m_serial_ports, m_spooler,
                            m_network_printer};
    }
    const SystemInfo& system() const { return m_system; }

private:
    WindowsSystemInfo m_system;
    WindowsSerialPorts m_serial_ports;
    WindowsSpooler m_spooler;
    WindowsNetworkPrinter m_network_printer;
};

} // namespace gastrovia
