/*
 * Splits a list at the commas that stand outside parentheses and double-quoted text, returning
 * views into the input, so the text must outlive the parts.
 */
#include "http/top_level_split.h"

namespace gastrovia::http {

TopLevelSplit split_top_level(std::string_view text) {
    TopLevelSplit split;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A ')' with no open '(' stops the scan at once, leaving any parts already cut in
            // place.
            if (--depth < 0) {
                split.fault = TopLevelSplit::Fault::StrayClose;
                return split;
            }
        } else if (c == ',' && depth == 0) {
            split.parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (depth != 0 || quoted) {
        split.fault = TopLevelSplit::Fault::Unclosed;
        return split;
    }
    // A clean scan ends with the remaining text as a part, so "" yields one empty part and "a,"
    // yields "a" and "".
    split.parts.push_back(text.substr(start));
    return split;
}

} // namespace gastrovia::http
