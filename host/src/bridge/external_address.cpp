/*
 * Accepts an address only if it has no NUL, CR or LF and starts, in any letter case, with http:,
 * https:, mailto: or tel: followed by at least one more character.
 */
#include "bridge/external_address.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace gastrovia {

bool is_openable_address(std::string_view address) {
    constexpr std::array<std::string_view, 4> k_schemes{"http:", "https:", "mailto:", "tel:"};
    if (address.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
        return false;
    }
    // Eight characters cover the longest scheme; "HTTPS:" alone fails because nothing follows the
    // scheme.
    std::string lowered(address.substr(0, 8));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(k_schemes.begin(), k_schemes.end(), [&](std::string_view scheme) {
        return lowered.starts_with(scheme) && address.size() > scheme.size();
    });
}

} // namespace gastrovia
