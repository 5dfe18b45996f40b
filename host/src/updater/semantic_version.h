#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

// A version "MAJOR.MINOR.PATCH[-pre.release][+build]" ordered by semantic-versioning
// precedence: a pre-release comes before its release, build metadata is ignored.
struct SemanticVersion {
    unsigned long long major = 0;
    unsigned long long minor = 0;
    unsigned long long patch = 0;
    std::vector<std::string> pre_release;

    static std::optional<SemanticVersion> parse(std::string_view text);
    std::strong_ordering operator<=>(const SemanticVersion& other) const;
    bool operator==(const SemanticVersion& other) const = default;
};

} // namespace gastrovia
