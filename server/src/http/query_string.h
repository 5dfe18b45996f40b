#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gastrovia::http {

using QueryParameter = std::pair<std::string, std::string>;

// Splits a query string into decoded key/value pairs, in order and with
// repeats kept. Decoding follows the form encoding browsers and the client
// use: "%XX" escapes and "+" for a space. A malformed escape stays literal.
std::vector<QueryParameter> parse_query_string(std::string_view query);

std::string percent_decode(std::string_view text, bool plus_is_space);

// Strict UTF-8: no overlong forms ("%c0%af" for "/"), surrogates or values
// past U+10FFFF. Decoded names must pass before they reach a path or the
// database, which refuses anything else.
bool is_utf8(std::string_view text);

// The decoded value of the first parameter with this name in a request target
// ("/path?apikey=a%2Bb&vsn=2.0.0"), "" for a bare key, nullopt when absent.
std::optional<std::string> query_value(std::string_view target, std::string_view name);

} // namespace gastrovia::http
