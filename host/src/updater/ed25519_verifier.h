#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace gastrovia {

using Sha512Digest = std::array<unsigned char, 64>;
using Sha512Function = std::function<Sha512Digest(std::string_view)>;

// Ed25519 signature verification as RFC 8032 defines it (section 5.1.7), for platforms whose
// crypto library lacks it. Written for clarity, not speed: it checks a handful of update
// signatures, never a stream of them. The signature holds when the encoding of [S]B - [k]A
// equals R, with k = SHA-512(R || A || message) mod L; a public key that is not the canonical
// encoding of a curve point, and an S that is not below L, are refused.
bool ed25519_verify(const std::array<unsigned char, 32>& public_key, std::string_view message,
                    const std::array<unsigned char, 64>& signature, const Sha512Function& sha512);

} // namespace gastrovia
