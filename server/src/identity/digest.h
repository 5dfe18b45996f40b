#pragma once

#include <string>
#include <string_view>

namespace gastrovia::identity {

// Lower-case hex SHA-256: secrets kept only as their hash (refresh tokens,
// one-time codes) and the checksums of applied migrations.
std::string sha256_hex(std::string_view text);

} // namespace gastrovia::identity
