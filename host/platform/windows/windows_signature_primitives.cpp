// Windows' CNG has SHA-512 but neither Ed25519 nor BLAKE2b: the host's own verifier and digest
// do the rest.

#include "updater/blake2b.h"
#include "updater/ed25519_verifier.h"
#include "updater/signature_primitives.h"

#include <algorithm>
#include <optional>

// bcrypt.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace gastrovia {
namespace {

// SHA-512 through CNG; nothing when CNG could not hash.
std::optional<Sha512Digest> cng_sha512(std::string_view message) {
    Sha512Digest digest{};
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA512_ALGORITHM, nullptr, 0) != 0) {
        return std::nullopt;
    }
    bool hashed = false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0) {
        hashed = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(message.data())),
                                static_cast<ULONG>(message.size()), 0) == 0 &&
                 BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0) == 0;
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return hashed ? std::optional<Sha512Digest>(digest) : std::nullopt;
}

} // namespace

bool ed25519_verifies(const unsigned char* public_key, std::string_view message,
                      const unsigned char* signature) {
    std::array<unsigned char, 32> key{};
    std::array<unsigned char, 64> signed_bytes{};
    std::copy_n(public_key, key.size(), key.begin());
    std::copy_n(signature, signed_bytes.size(), signed_bytes.begin());
    // A hash that could not be computed refuses the signature.
    bool hashed = true;
    auto sha512 = [&hashed](std::string_view input) {
        auto digest = cng_sha512(input);
        hashed = hashed && digest.has_value();
        return digest.value_or(Sha512Digest{});
    };
    return ed25519_verify(key, message, signed_bytes, sha512) && hashed;
}

std::string blake2b_512(std::string_view message) {
    return blake2b_512_digest(message);
}

} // namespace gastrovia
