/*
 * Reads the request headers that shape a response: every Prefer entry, the Accept media type that
 * asks for a single object, a Range header turned into offset and limit, and the two profile
 * headers. Unknown preferences and unreadable ranges are ignored. The profile check, which allows
 * only an empty value or public, is the only part that throws.
 */
#include "rest/preferences.h"

#include "rest/rest_error.h"

#include <charconv>

namespace gastrovia::rest {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Matches whole trimmed entries; unrecognised ones change nothing. A later entry overrides an
// earlier one of the same kind, and headers-only is treated as minimal.
void apply_preference(Preferences& preferences, std::string_view preference) {
    if (preference == "return=representation") {
        preferences.representation = Representation::Full;
    } else if (preference == "return=minimal" || preference == "return=headers-only") {
        preferences.representation = Representation::Minimal;
    } else if (preference == "resolution=merge-duplicates") {
        preferences.conflicts = Conflicts::Merge;
    } else if (preference == "resolution=ignore-duplicates") {
        preferences.conflicts = Conflicts::Ignore;
    } else if (preference == "missing=default") {
        preferences.missing = MissingKeys::Default;
    } else if (preference.substr(0, 6) == "count=") {
        // Planned and estimated counts are exact here: the tables of one
        // store are small enough to count.
        preferences.counting = Counting::Exact;
    } else if (preference == "tx=rollback") {
        preferences.rollback = true;
    }
}

std::optional<long long> whole_number(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Accepts "first-last" or "first-", with an optional "items=" unit. "items=0-9" gives offset 0 and
// limit 10, and "5-" gives offset 5 with no limit. A reversed or malformed range yields nullopt,
// so the header is ignored.
std::optional<Page> range_of(std::string_view header) {
    header = trim(header);
    if (header.substr(0, 6) == "items=") {
        header.remove_prefix(6);
    }
    auto dash = header.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    auto first = whole_number(header.substr(0, dash));
    if (!first) {
        return std::nullopt;
    }
    // Page's first member is the limit, left open until an end is seen.
    Page page{std::nullopt, *first};
    if (dash + 1 < header.size()) {
        auto last = whole_number(header.substr(dash + 1));
        if (!last || *last < *first) {
            return std::nullopt;
        }
        page.limit = *last - *first + 1;
    }
    return page;
}

// An absent header passes. A present one must be empty, or "public" after trimming; anything else
// is refused.
void check_profile(const http::Request& request, std::string_view header) {
    auto found = request.find(header);
    if (found != request.end() && trim(found->value()) != "public" && !found->value().empty()) {
        throw errors::unacceptable_schema();
    }
}

} // namespace

Preferences read_preferences(const http::Request& request) {
    Preferences preferences;
    // Every Prefer header is read in order, and each one is split at its commas.
    auto [first, last] = request.equal_range(http::beast_http::field::prefer);
    for (auto it = first; it != last; ++it) {
        std::string_view values = it->value();
        while (!values.empty()) {
            auto comma = values.find(',');
            apply_preference(preferences, trim(values.substr(0, comma)));
            values =
                comma == std::string_view::npos ? std::string_view{} : values.substr(comma + 1);
        }
    }
    if (auto accept = request.find(http::beast_http::field::accept); accept != request.end()) {
        std::string_view value = accept->value();
        // Matches the media type anywhere in the Accept value, whatever parameters or other types
        // surround it.
        preferences.single_object = value.find("application/vnd.pgrst.object") != value.npos;
    }
    if (auto range = request.find(http::beast_http::field::range); range != request.end()) {
        preferences.range = range_of(range->value());
    }
    check_profile(request, "accept-profile");
    check_profile(request, "content-profile");
    return preferences;
}

} // namespace gastrovia::rest
