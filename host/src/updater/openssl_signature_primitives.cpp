/*
 * Implements the two signature primitives with OpenSSL's EVP interface: an Ed25519 check from a
 * raw 32-byte public key, and a one-shot BLAKE2b-512 digest.
 */
#include "updater/signature_primitives.h"

#include <memory>
#include <openssl/evp.h>

namespace gastrovia {

bool ed25519_verifies(const unsigned char* public_key, std::string_view message,
                      const unsigned char* signature) {
    // The unique_ptr deleters free the key and context on every return path.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, public_key, 32), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    // Any failure to build the key or start verification reads as "does not verify". The null
    // digest is what Ed25519 takes, since it hashes internally.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // Ed25519 needs the one-shot EVP_DigestVerify over the whole message; only a result of 1
    // counts as a valid signature.
    return EVP_DigestVerify(context.get(), signature, 64,
                            reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

std::string blake2b_512(std::string_view message) {
    // The buffer is pre-sized to 64 bytes, BLAKE2b-512's output size, and EVP_Digest writes into
    // it directly.
    std::string digest(64, '\0');
    unsigned int length = 0;
    EVP_Digest(message.data(), message.size(), reinterpret_cast<unsigned char*>(digest.data()),
               &length, EVP_blake2b512(), nullptr);
    return digest;
}

} // namespace gastrovia
