/*
 * Makes the random secrets for the auth flows from OpenSSL's RAND_bytes, throwing when the random
 * source fails. It also hashes one-time codes together with their user id.
 */
#include "auth/secret_tokens.h"

#include "identity/digest.h"
#include "jwt/base64url.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <openssl/rand.h>
#include <stdexcept>

namespace gastrovia::auth {
namespace {

template <std::size_t N> std::array<unsigned char, N> random_bytes() {
    std::array<unsigned char, N> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random number source failed");
    }
    return bytes;
}

} // namespace

std::string new_refresh_token() {
    auto bytes = random_bytes<32>();
    return jwt::base64url_encode(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string new_six_digit_code() {
    // Rejection sampling keeps every code equally likely.
    constexpr std::uint32_t k_codes = 1'000'000;
    // k_usable is the largest multiple of one million not above UINT32_MAX, which is 4294000000.
    // Values from there up are drawn again, so each of the million codes comes from exactly 4294
    // values.
    constexpr std::uint32_t k_usable = UINT32_MAX - UINT32_MAX % k_codes;
    std::uint32_t value = 0;
    do {
        auto bytes = random_bytes<4>();
        value = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                (std::uint32_t{bytes[2]} << 8) | bytes[3];
    } while (value >= k_usable);
    char text[8];
    // %06u pads with zeros, so 42 becomes "000042". Six digits plus the terminator fit in text.
    std::snprintf(text, sizeof text, "%06u", static_cast<unsigned>(value % k_codes));
    return text;
}

std::string one_time_code_hash(std::string_view user_id, std::string_view code) {
    // The colon separates the user id from the code before SHA-256 hex, so the same code yields a
    // different stored hash for each user.
    std::string input(user_id);
    input += ':';
    input += code;
    return identity::sha256_hex(input);
}

} // namespace gastrovia::auth
