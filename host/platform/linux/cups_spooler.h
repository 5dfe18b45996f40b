#pragma once

#include "printing/printer_spooler.h"

namespace gastrovia {

// The CUPS spooler (the server CUPS_SERVER names, or the system's default). Raw jobs go out as
// "application/vnd.cups-raw" so no filter touches the ESC/POS bytes; text documents go out as
// "text/plain" with a form feed between pages.
class CupsSpooler final : public PrinterSpooler {
public:
    Result<std::vector<std::string>> printer_names() override;
    Result<Done> print_raw(const std::string& printer, std::string_view bytes) override;
    Result<Done> print_text(const std::string& printer,
                            const std::vector<std::string>& lines) override;
};

} // namespace gastrovia
