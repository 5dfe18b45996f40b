#pragma once

#include <string>
#include <string_view>

namespace gastrovia {

// The two primitives a minisign signature needs, one implementation per platform: OpenSSL on
// Linux; on Windows, whose CNG has neither, the host's own verifier over CNG's SHA-512.

// Ed25519 verification of `message` under the 32-byte `public_key` with the 64-byte
// `signature`.
bool ed25519_verifies(const unsigned char* public_key, std::string_view message,
                      const unsigned char* signature);

// The 64-byte BLAKE2b-512 digest that prehashed ("ED") signatures sign.
std::string blake2b_512(std::string_view message);

} // namespace gastrovia
