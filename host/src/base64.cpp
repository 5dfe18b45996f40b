/*
 * Converts bytes to and from base64, three bytes to four characters at a time.
 */
#include "base64.h"

#include <cstdint>

namespace gastrovia {
namespace {

constexpr std::string_view k_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A character's position in the alphabet is its 6-bit value. Any other character, '=' included,
// gives -1.
int sextet_of(char c) {
    auto found = k_alphabet.find(c);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace

std::string base64_encode(std::string_view bytes) {
    std::string text;
    // Every started group of three bytes takes four characters, so 5 bytes reserve 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t index = 0; index < bytes.size(); index += 3) {
        // Missing bytes in the last group count as zero. For example, "M" (0x4D) gives the group
        // 0x4D0000, which encodes as "TQ" followed by two '='.
        std::uint32_t group = static_cast<unsigned char>(bytes[index]) << 16;
        std::size_t available = bytes.size() - index;
        if (available > 1) {
            group |= static_cast<unsigned char>(bytes[index + 1]) << 8;
        }
        if (available > 2) {
            group |= static_cast<unsigned char>(bytes[index + 2]);
        }
        text.push_back(k_alphabet[(group >> 18) & 0x3F]);
        text.push_back(k_alphabet[(group >> 12) & 0x3F]);
        text.push_back(available > 1 ? k_alphabet[(group >> 6) & 0x3F] : '=');
        text.push_back(available > 2 ? k_alphabet[group & 0x3F] : '=');
    }
    return text;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t index = 0; index < text.size(); index += 4) {
        bool last_group = index + 4 == text.size();
        std::size_t padding = 0;
        if (last_group) {
            // Padding is looked for only in the last group, so an '=' anywhere else fails as an
            // invalid character. Empty text decodes to an empty string.
            padding = text[index + 3] == '=' ? (text[index + 2] == '=' ? 2 : 1) : 0;
        }
        std::uint32_t group = 0;
        for (std::size_t offset = 0; offset < 4; ++offset) {
            // Padded positions count as zero; all other positions must be alphabet characters.
            int sextet = offset >= 4 - padding ? 0 : sextet_of(text[index + offset]);
            if (sextet < 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(sextet);
        }
        // Two padding characters leave one byte, one leaves two, and none leaves three.
        bytes.push_back(static_cast<char>(group >> 16));
        if (padding < 2) {
            bytes.push_back(static_cast<char>(group >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<char>(group));
        }
    }
    return bytes;
}

} // namespace gastrovia
