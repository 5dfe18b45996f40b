/*
 * Reads JSON from outside the process. read_json scans the brackets with nests_deeper_than and
 * parses only when the depth fits. A malformed or too-deep text comes back as a discarded value
 * with a fault and a message, instead of an exception. parse_or_discard keeps only the value.
 */
#include "input/bounded_json.h"

namespace gastrovia::json_input {

bool nests_deeper_than(std::string_view text, std::size_t max_depth) {
    std::size_t depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        // Inside a string, brackets are plain text. A backslash marks the next character as
        // escaped, so \" does not end the string.
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            in_string = true;
            break;
        case '[':
        case '{':
            // Each opener adds a level: "[[1]]" reaches depth 2, so with max_depth 1 the scan
            // stops at the second "[".
            if (++depth > max_depth) {
                return true;
            }
            break;
        case ']':
        case '}':
            // A stray closer is malformed; the parser reports it.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

JsonRead read_json(std::string_view text, std::size_t max_depth) {
    auto discarded = nlohmann::json(nlohmann::json::value_t::discarded);
    if (nests_deeper_than(text, max_depth)) {
        return {std::move(discarded), JsonFault::TooDeep,
                "JSON nests deeper than " + std::to_string(max_depth) + " levels"};
    }
    try {
        // Parse errors surface as nlohmann exceptions, which the catch below turns into a
        // Malformed result.
        return {nlohmann::json::parse(text), JsonFault::None, {}};
    } catch (const nlohmann::json::exception& error) {
        return {std::move(discarded), JsonFault::Malformed, error.what()};
    }
}

nlohmann::json parse_or_discard(std::string_view text, std::size_t max_depth) {
    return read_json(text, max_depth).value;
}

} // namespace gastrovia::json_input
