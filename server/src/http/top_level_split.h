#pragma once

#include <string_view>
#include <vector>

namespace gastrovia::http {

// Lists in query values ("a,b(c,d),"e,f"") split at the commas that stand
// outside parentheses and double quotes; a backslash escapes inside quotes.
struct TopLevelSplit {
    enum class Fault { None, StrayClose, Unclosed };
    std::vector<std::string_view> parts;
    Fault fault = Fault::None;
};

TopLevelSplit split_top_level(std::string_view text);

} // namespace gastrovia::http
