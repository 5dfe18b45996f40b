#pragma once

#include "config/limits.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gastrovia::json_input {

enum class JsonFault { None, Malformed, TooDeep };

struct JsonRead {
    nlohmann::json value;
    JsonFault fault = JsonFault::None;
    // What is wrong, for error details; empty when nothing is.
    std::string problem;
};

// Reads JSON that came from outside the process. Text whose arrays and
// objects nest deeper than max_depth is refused before anything is built:
// the parsed value would be copied and written out recursively later, and
// 100,000 levels exhaust a thread's stack.
JsonRead read_json(std::string_view text, std::size_t max_depth = config::k_json_max_depth);

// The value, or a discarded value when the text is malformed or too deep.
nlohmann::json parse_or_discard(std::string_view text,
                                std::size_t max_depth = config::k_json_max_depth);

// True when brackets outside strings open more than max_depth levels at some
// point. Exact for valid JSON; for malformed text it errs towards "deep", so
// the parser never meets deeper input than the limit.
bool nests_deeper_than(std::string_view text, std::size_t max_depth);

} // namespace gastrovia::json_input
