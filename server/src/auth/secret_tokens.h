#pragma once

#include <string>
#include <string_view>

namespace gastrovia::auth {

// An opaque refresh token: 32 random bytes, base64url (43 characters).
std::string new_refresh_token();

// A six-digit e-mail code, uniformly drawn, leading zeros kept.
std::string new_six_digit_code();

// Lower-case hex SHA-256; refresh tokens and PKCE codes are stored this way.
std::string sha256_hex(std::string_view text);

// What is stored for a one-time code: bound to its user, so equal codes of
// two users never share a hash.
std::string one_time_code_hash(std::string_view user_id, std::string_view code);

// Constant-time comparison of two hashes or codes.
bool same_secret(std::string_view left, std::string_view right);

} // namespace gastrovia::auth
