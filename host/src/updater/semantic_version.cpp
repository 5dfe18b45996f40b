/*
 * Parses "MAJOR.MINOR.PATCH[-pre][+build]" text into SemanticVersion and orders versions by
 * semantic-versioning precedence. parse strips an optional 'v' and any build metadata. It requires
 * three numbers without leading zeros and keeps each non-empty pre-release identifier as a string.
 * operator<=> compares the core numbers first, then ranks a release above its pre-releases. It
 * then compares the identifiers pairwise with compare_identifier.
 */
#include "updater/semantic_version.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace gastrovia {
namespace {

bool is_number(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Leading zeros are refused, so "01" fails but "0" passes. A value beyond unsigned long long, such
// as "18446744073709551616", makes from_chars report out-of-range and yields nullopt.
std::optional<unsigned long long> number(std::string_view text) {
    if (!is_number(text) || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Empty parts are kept, so "1..2" gives {"1", "", "2"} and "" gives {""}. This lets parse reject
// empty identifiers.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Numeric identifiers compare as numbers and come before alphanumeric ones.
std::strong_ordering compare_identifier(const std::string& left, const std::string& right) {
    bool left_numeric = is_number(left);
    bool right_numeric = is_number(right);
    if (left_numeric && right_numeric) {
        // Digit strings compare by length first and then lexically, so "9" < "10" without
        // converting numbers that could overflow.
        if (left.size() != right.size()) {
            return left.size() <=> right.size();
        }
        return left.compare(right) <=> 0;
    }
    if (left_numeric != right_numeric) {
        return left_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return left.compare(right) <=> 0;
}

} // namespace

std::optional<SemanticVersion> SemanticVersion::parse(std::string_view text) {
    if (text.starts_with('v')) {
        text.remove_prefix(1);
    }
    // Build metadata is cut off before anything else: "v1.2.3-rc.1+build.5" becomes "1.2.3-rc.1".
    text = text.substr(0, text.find('+'));
    auto dash = text.find('-');
    auto core = split(text.substr(0, dash), '.');
    if (core.size() != 3) {
        return std::nullopt;
    }
    auto major = number(core[0]);
    auto minor = number(core[1]);
    auto patch = number(core[2]);
    if (!major || !minor || !patch) {
        return std::nullopt;
    }
    SemanticVersion version{*major, *minor, *patch, {}};
    if (dash != std::string_view::npos) {
        for (auto identifier : split(text.substr(dash + 1), '.')) {
            // "1.2.3-" splits into one empty identifier and "1.2.3-rc..1" into an empty middle
            // one; both are refused.
            if (identifier.empty()) {
                return std::nullopt;
            }
            version.pre_release.emplace_back(identifier);
        }
    }
    return version;
}

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
    if (auto order =
            std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch);
        order != 0) {
        return order;
    }
    // A release outranks its pre-releases.
    if (pre_release.empty() || other.pre_release.empty()) {
        // At least one list is empty here. A bool comparison makes the empty list (a release) the
        // greater one, and two empty lists compare equal.
        return pre_release.empty() <=> other.pre_release.empty();
    }
    for (std::size_t index = 0; index < std::min(pre_release.size(), other.pre_release.size());
         ++index) {
        if (auto order = compare_identifier(pre_release[index], other.pre_release[index]);
            order != 0) {
            return order;
        }
    }
    // With equal shared identifiers, the longer list wins: "alpha" < "alpha.1".
    return pre_release.size() <=> other.pre_release.size();
}

} // namespace gastrovia
