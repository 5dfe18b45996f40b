#pragma once

#include "result.h"

#include <array>
#include <string>
#include <string_view>

namespace gastrovia {

// A minisign public key: the key id and the Ed25519 key.
struct MinisignPublicKey {
    std::array<unsigned char, 8> key_id{};
    std::array<unsigned char, 32> key{};
};

// Accepts the base64 key line, or the whole ".pub" file with its comment line.
Result<MinisignPublicKey> parse_minisign_public_key(std::string_view text);

// Checks a ".minisig" signature (its text, or that text in base64 as update manifests carry
// it) of `message`: the key id must match, the signature must verify (over the BLAKE2b-512
// digest for prehashed "ED" signatures) and so must the global signature over the trusted
// comment. Fails with a sentence the user can act on.
Result<Done> verify_minisign(const MinisignPublicKey& key, std::string_view signature_text,
                             std::string_view message);

} // namespace gastrovia
