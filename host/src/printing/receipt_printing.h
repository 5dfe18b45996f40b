#pragma once

#include "printing/network_printer.h"
#include "printing/printer_spooler.h"
#include "printing/serial_ports.h"
#include "result.h"

#include <cstdint>
#include <string>

namespace gastrovia {

// Straight to a thermal printer on a serial port: the frame in four writes, the body as UTF-8.
Result<Done> print_thermal_serial(SerialPorts& ports, const std::string& port_name,
                                  const std::string& content);

// A raw ESC/POS job through the spooler, the body in code page 850.
Result<Done> print_thermal_spooled(PrinterSpooler& spooler, const std::string& printer_name,
                                   const std::string& content);

// Plain text pages through the printer's own driver.
Result<Done> print_text_document(PrinterSpooler& spooler, const std::string& printer_name,
                                 const std::string& content);

// The thermal frame over TCP, the body in code page 850 like the spooler path.
Result<Done> print_thermal_network(NetworkPrinter& printer, const std::string& address,
                                   std::int64_t port, const std::string& content);

} // namespace gastrovia
