/*
 * Converts UTF-8 text to code page 850: a small decoder takes one code point at a time. ASCII
 * passes through unchanged. Other characters are looked up in a reverse map built once from the
 * 128-entry upper-half table. Anything the decoder rejects or the map lacks becomes the default
 * character.
 */
#include "code_page_850.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace gastrovia {
namespace {

constexpr std::array<char16_t, 128> k_upper_half{
#include "cp850_table.inc"
};

constexpr char k_default_character = '?';

// Built on first use and kept for the process; table entry i becomes the key for byte 0x80 + i.
const std::unordered_map<char32_t, char>& reverse_table() {
    static const auto table = [] {
        std::unordered_map<char32_t, char> map;
        for (std::size_t index = 0; index < k_upper_half.size(); ++index) {
            map.emplace(k_upper_half[index], static_cast<char>(0x80 + index));
        }
        return map;
    }();
    return table;
}

// Decodes one UTF-8 sequence at `index`, advancing it; malformed input yields no code point.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& index) {
    auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx announce one, two or three continuation bytes; a
    // stray continuation byte or 0xF8 and above gives -1.
    int continuation = (lead >> 5) == 0x6    ? 1
                       : (lead >> 4) == 0xE  ? 2
                       : (lead >> 3) == 0x1E ? 3
                                             : -1;
    if (continuation < 0) {
        return std::nullopt;
    }
    // The mask keeps the lead's payload bits: for C3 A9 it is C3 & 0x1F = 3, then (3 << 6) | 0x29
    // gives U+00E9.
    char32_t code = lead & (0x3F >> continuation);
    for (int step = 0; step < continuation; ++step) {
        // On a bad continuation the index stays on that byte, so in C3 41 the C3 becomes one '?'
        // and the 41 still prints as 'A'.
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) >> 6) != 0x2) {
            return std::nullopt;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    return code;
}

} // namespace

std::string utf8_to_code_page_850(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        auto code = next_code_point(text, index);
        if (code && *code < 0x80) {
            encoded.push_back(static_cast<char>(*code));
            continue;
        }
        auto found = code ? reverse_table().find(*code) : reverse_table().end();
        encoded.push_back(found != reverse_table().end() ? found->second : k_default_character);
    }
    return encoded;
}

} // namespace gastrovia
