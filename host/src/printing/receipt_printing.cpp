/*
 * Sends a receipt by one of four paths: serial line, spooler raw job, spooler text document, or
 * TCP. The thermal paths wrap the body in the reset, feed and cut bytes. Only the spooler and
 * network thermal paths convert the body to code page 850. The text path hands split lines to the
 * driver. Each path checks its target before any work and passes the first failure on unchanged.
 */
#include "printing/receipt_printing.h"

#include "printing/code_page_850.h"
#include "printing/text_pages.h"
#include "printing/thermal_frame.h"

#include <algorithm>
#include <cctype>

namespace gastrovia {
namespace {

// An empty name counts as blank, since all_of over no characters is true.
bool is_blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

const Failure k_no_printer_chosen = fail("Nenhuma impressora escolhida.");

} // namespace

Result<Done> print_thermal_serial(SerialPorts& ports, const std::string& port_name,
                                  const std::string& content) {
    auto link = ports.open(port_name);
    if (!link) {
        return link.failure();
    }
    // Pieces go out in frame order, and the first failed write ends the job before the flush; the
    // link closes when the returned pointer leaves scope.
    for (auto piece : ThermalFrame::pieces(content)) {
        if (auto written = (*link)->write_all(piece); !written) {
            return written;
        }
    }
    return (*link)->flush();
}

Result<Done> print_thermal_spooled(PrinterSpooler& spooler, const std::string& printer_name,
                                   const std::string& content) {
    if (is_blank(printer_name)) {
        return k_no_printer_chosen;
    }
    return spooler.print_raw(printer_name, ThermalFrame::whole(utf8_to_code_page_850(content)));
}

Result<Done> print_text_document(PrinterSpooler& spooler, const std::string& printer_name,
                                 const std::string& content) {
    if (is_blank(printer_name)) {
        return k_no_printer_chosen;
    }
    return spooler.print_text(printer_name, split_print_lines(content));
}

Result<Done> print_thermal_network(NetworkPrinter& printer, const std::string& address,
                                   std::int64_t port, const std::string& content) {
    if (is_blank(address)) {
        return fail("Informe o endereço IP da impressora.");
    }
    // Checked on the 64-bit value before narrowing: without it, 70000 would wrap to port 4464.
    if (port < 1 || port > 65535) {
        return fail("Porta de rede inválida: " + std::to_string(port) +
                    ". Use um número de 1 a 65535 (em geral 9100).");
    }
    return printer.send(address, static_cast<std::uint16_t>(port),
                        ThermalFrame::whole(utf8_to_code_page_850(content)));
}

} // namespace gastrovia
