/*
 * Decodes form-encoded query strings into ordered key/value pairs and checks text for strict
 * UTF-8. parse_query_string cuts on '&' and then on the first '=', and runs percent_decode on each
 * half; query_value scans those pairs, taken after the '?', for the first matching key.
 */
#include "http/query_string.h"

namespace gastrovia::http {
namespace {

// -1 tells the caller the escape is malformed, so it is kept literally.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string percent_decode(std::string_view text, bool plus_is_space) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plus_is_space) {
            decoded.push_back(' ');
            continue;
        }
        // Two characters must follow the percent sign: "%4" at the end or "%zz" is copied as is.
        // "a%2Bb" gives "a+b", because an escape is decoded after the plus check.
        if (c == '%' && i + 2 < text.size()) {
            int high = hex_value(text[i + 1]);
            int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(c);
    }
    return decoded;
}

std::vector<QueryParameter> parse_query_string(std::string_view query) {
    std::vector<QueryParameter> parameters;
    while (!query.empty()) {
        auto end = query.find('&');
        auto pair = query.substr(0, end);
        // A trailing '&' leaves an empty rest and ends the loop; "a&&b" yields an empty middle
        // pair, which is skipped below.
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        auto equals = pair.find('=');
        auto key = pair.substr(0, equals);
        // A bare key gets an empty value, so "?flag" answers "" rather than nullopt.
        auto value =
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
        parameters.emplace_back(percent_decode(key, true), percent_decode(value, true));
    }
    return parameters;
}

std::optional<std::string> query_value(std::string_view target, std::string_view name) {
    auto question = target.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    for (auto& [key, value] : parse_query_string(target.substr(question + 1))) {
        if (key == name) {
            return std::move(value);
        }
    }
    return std::nullopt;
}

bool is_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        // The lead bits pick the length, the payload bits and the smallest value that length may
        // encode; C0 AF decodes to 47, below 0x80, and is refused as overlong.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07, smallest = 0x10000;
        } else {
            // A continuation byte, or a lead byte from F8 upward, cannot start a sequence.
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace gastrovia::http
