/*
 * Finds one named parameter in the query part of a request target by splitting it on '&' and then
 * on the first '=', and percent-decoding both key and value before comparing the key.
 */
#include "realtime/query_string.h"

namespace gastrovia::realtime {
namespace {

int hex_digit(char c) {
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

// A '%' needs two hex digits after it to be decoded, so "%41" becomes "A", while "%zz" or a '%'
// too near the end is copied as written.
std::string decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            decoded.push_back(' ');
            continue;
        }
        if (c == '%' && i + 2 < text.size()) {
            int high = hex_digit(text[i + 1]);
            int low = hex_digit(text[i + 2]);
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

} // namespace

// The first matching key wins, and a key with no '=' yields an empty string, so "?flag&x=1" gives
// "" for flag; a target without '?' yields nullopt.
std::optional<std::string> query_value(std::string_view target, std::string_view name) {
    auto question = target.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    auto query = target.substr(question + 1);
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        auto equals = pair.find('=');
        auto key = decode(pair.substr(0, equals));
        if (key == name) {
            return equals == std::string_view::npos ? "" : decode(pair.substr(equals + 1));
        }
    }
    return std::nullopt;
}

} // namespace gastrovia::realtime
