#pragma once

#include "json.h"
#include "result.h"

#include <optional>
#include <string>

namespace gastrovia {

// The one receipt printer of this installation. Values are kept as the settings screen sent
// them; the host does not judge them.
struct PrinterConfig {
    std::string name;
    std::string printer_type;
    std::string connection;
    std::optional<std::string> port;
    std::optional<std::string> ip;
    std::optional<std::string> paper_width;
};

// Reads a record: the three required keys must be texts; the optional ones may be missing or
// null; unknown keys are ignored. Fails with the reason in words.
Result<PrinterConfig> printer_config_from_json(const Json& object);

Json printer_config_to_json(const PrinterConfig& config);

// The file form: two-space indentation, keys in their fixed order, null for absent values and
// no line end after the closing brace.
std::string printer_config_file_text(const PrinterConfig& config);

// Parses the file; a JSON syntax error or a missing key fails with the reader's text.
Result<PrinterConfig> parse_printer_config_file(const std::string& text);

} // namespace gastrovia
