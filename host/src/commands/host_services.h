#pragma once

#include "data_folder.h"
#include "printing/network_printer.h"
#include "printing/printer_spooler.h"
#include "printing/serial_ports.h"
#include "system_info.h"

namespace gastrovia {

// What the native commands reach of the machine. The platform fills it in; tests give
// temporary folders and real local endpoints.
struct HostServices {
    DataFolderRootsSource data_folder_roots;
    const SystemInfo& system;
    SerialPorts& serial_ports;
    PrinterSpooler& spooler;
    NetworkPrinter& network_printer;

    Result<std::filesystem::path> data_folder() const {
        return resolve_data_folder(data_folder_roots());
    }
};

} // namespace gastrovia
