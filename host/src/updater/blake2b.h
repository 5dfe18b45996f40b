#pragma once

#include <string>
#include <string_view>

namespace gastrovia {

// The unkeyed BLAKE2b-512 digest of RFC 7693, for platforms whose crypto library lacks it
// (minisign's prehashed signatures sign this digest). 64 raw bytes.
std::string blake2b_512_digest(std::string_view message);

} // namespace gastrovia
