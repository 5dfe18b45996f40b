#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

// Standard alphabet with "=" padding and no line breaks.
std::string base64_encode(std::string_view bytes);
// Nothing when the text is not valid base64 (white space is not accepted).
std::optional<std::string> base64_decode(std::string_view text);

} // namespace gastrovia
