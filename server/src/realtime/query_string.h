#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gastrovia::realtime {

// The decoded value of one query parameter of a request target
// ("/path?apikey=a%2Bb&vsn=2.0.0"), or nullopt when it is absent. Percent
// escapes and '+' are decoded as URLSearchParams encodes them; a malformed
// escape is kept as written.
std::optional<std::string> query_value(std::string_view target, std::string_view name);

} // namespace gastrovia::realtime
