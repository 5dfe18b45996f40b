#pragma once

#include "printing/printer_spooler.h"

namespace gastrovia {

// The Windows print spooler: raw jobs through WritePrinter, text documents drawn with GDI on
// the printer's device context.
class WindowsSpooler final : public PrinterSpooler {
public:
    Result<std::vector<std::string>> printer_names() override;
    Result<Done> print_raw(const std::string& printer, std::string_view bytes) override;
    Result<Done> print_text(const std::string& printer,
                            const std::vector<std::string>& lines) override;
};

} // namespace gastrovia
