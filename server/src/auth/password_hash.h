#pragma once

#include <string>
#include <string_view>

namespace gastrovia::auth {

// bcrypt work factor: about 60 ms per check on a small machine, slow enough
// to make guessing a stolen hash expensive.
inline constexpr unsigned long k_bcrypt_cost = 10;

// bcrypt only reads the first 72 bytes, so longer passwords are refused
// rather than silently cut.
inline constexpr std::size_t k_max_password_bytes = 72;

// A "$2b$" bcrypt hash with a fresh random salt. Throws std::runtime_error if
// the system cannot make one (no randomness).
std::string hash_password(std::string_view password);

// Whether the password gives the stored hash. An empty or malformed hash
// never matches.
bool password_matches(std::string_view password, const std::string& stored_hash);

// Spends the same time as a real check, so answers for unknown accounts
// cannot be told apart from wrong passwords by timing.
void spend_password_check_time(std::string_view password);

} // namespace gastrovia::auth
