#pragma once

#include "printing/text_pages.h"
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

// The system's print spooler (CUPS on Linux, the Windows spooler on Windows). Each job method
// fails with the finished sentence the user reads, naming the printer as received.
class PrinterSpooler {
public:
    virtual ~PrinterSpooler() = default;

    // Printer names in the spooler's order, empty names left out.
    virtual Result<std::vector<std::string>> printer_names() = 0;
    // One raw job ("Cupom Gastrovia") handed over in a single write.
    virtual Result<Done> print_raw(const std::string& printer, std::string_view bytes) = 0;
    // A plain-text document laid out in pages of the printer's geometry.
    virtual Result<Done> print_text(const std::string& printer,
                                    const std::vector<std::string>& lines) = 0;
};

} // namespace gastrovia
