/*
 * Encodes and decodes unpadded URL-safe base64 with a bit buffer. The encoder shifts in 8 bits per
 * byte and emits a character for each whole 6 bits. The decoder shifts in 6 bits per character and
 * emits a byte for each whole 8. The decoding table is computed at compile time from the same
 * alphabet, so the two directions agree.
 */
#include "jwt/base64url.h"

#include <array>
#include <cstdint>

namespace gastrovia::jwt {
namespace {

constexpr std::string_view k_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr int k_invalid = -1;

constexpr std::array<int, 256> make_decoding_table() {
    std::array<int, 256> table{};
    // Every byte outside the alphabet, '=' included, maps to k_invalid, so padded input is
    // refused.
    table.fill(k_invalid);
    for (std::size_t index = 0; index < k_alphabet.size(); ++index) {
        table[static_cast<unsigned char>(k_alphabet[index])] = static_cast<int>(index);
    }
    return table;
}

constexpr auto k_decoding_table = make_decoding_table();

} // namespace

std::string base64url_encode(std::string_view bytes) {
    std::string text;
    // Four characters per three bytes, rounded up: 2 bytes reserve (8 + 2) / 3 = 3 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int buffered_bits = 0;
    for (unsigned char byte : bytes) {
        // Older bits shift out of the top of the 32-bit buffer; each read masks down to the low 6
        // bits, so they are never used.
        buffer = (buffer << 8) | byte;
        buffered_bits += 8;
        while (buffered_bits >= 6) {
            buffered_bits -= 6;
            text.push_back(k_alphabet[(buffer >> buffered_bits) & 0x3F]);
        }
    }
    if (buffered_bits > 0) {
        // The 2 or 4 bits left over are padded with zeros on the right. The byte 'M' (0x4D)
        // encodes as "TQ".
        text.push_back(k_alphabet[(buffer << (6 - buffered_bits)) & 0x3F]);
    }
    return text;
}

std::optional<std::string> base64url_decode(std::string_view text) {
    // One leftover character can never hold a whole byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int buffered_bits = 0;
    for (char character : text) {
        int value = k_decoding_table[static_cast<unsigned char>(character)];
        if (value == k_invalid) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        buffered_bits += 6;
        // Every 6 bits added yield a byte once 8 are held. Two characters give 1 byte with 4 bits
        // left; three give 2 bytes with 2 bits left.
        if (buffered_bits >= 8) {
            buffered_bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> buffered_bits) & 0xFF));
        }
    }
    // Leftover bits must be zero, so every byte string has exactly one encoding.
    if ((buffer & ((1u << buffered_bits) - 1)) != 0) {
        // For example, "TR" would also yield 'M', but it leaves the bits 0001, so it is refused
        // and only "TQ" decodes.
        return std::nullopt;
    }
    return bytes;
}

} // namespace gastrovia::jwt
