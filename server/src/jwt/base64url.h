#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gastrovia::jwt {

// URL-safe base64 without padding, as JWTs and PKCE challenges use it.
std::string base64url_encode(std::string_view bytes);

// Strict decoding: padding, characters outside the URL-safe alphabet and
// impossible lengths are refused rather than guessed at.
std::optional<std::string> base64url_decode(std::string_view text);

} // namespace gastrovia::jwt
