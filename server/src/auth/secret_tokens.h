#pragma once

#include <string>
#include <string_view>

namespace gastrovia::auth {

// An opaque refresh token: 32 random bytes, base64url (43 characters).
std::string new_refresh_token();

// A six-digit e-mail code, uniformly drawn, leading zeros kept.
std::string new_six_digit_code();

// What is stored for a one-time code: bound to its user, so equal codes of
// two users never share a hash.
std::string one_time_code_hash(std::string_view user_id, std::string_view code);

} // namespace gastrovia::auth
