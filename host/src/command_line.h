#pragma once

#include "command_dispatcher.h"

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace gastrovia {

// `gastrovia --command NAME ['JSON']` runs one native command without a window: the answer as
// JSON on `out` (exit 0) or the error text on `err` (exit 1); a malformed call exits 2.
// Nothing when the arguments do not ask for a command, so the window opens.
std::optional<int> run_command_line(std::span<const std::string_view> arguments,
                                    const CommandDispatcher& commands, std::ostream& out,
                                    std::ostream& err);

} // namespace gastrovia
