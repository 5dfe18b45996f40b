/*
 * Hashes text with SHA-256 and writes the 32-byte digest as 64 lower-case hex digits.
 */
#include "identity/digest.h"

#include <openssl/sha.h>

namespace gastrovia::identity {

std::string sha256_hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest);
    for (unsigned char byte : digest) {
        // Each byte becomes two digits, high nibble first: 0xA7 becomes "a7".
        hex.push_back(k_hex[byte >> 4]);
        hex.push_back(k_hex[byte & 0x0F]);
    }
    return hex;
}

} // namespace gastrovia::identity
