#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gastrovia {

// How many random bytes make a launch's bridge token.
inline constexpr std::size_t k_launch_token_bytes = 24;

// The token text for random bytes from the platform's secure source: base64url, so it can sit
// in a script literal and a JSON string as is.
std::string launch_token_text(std::string_view random_bytes);

} // namespace gastrovia
