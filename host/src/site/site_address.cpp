/*
 * Strips a known origin prefix from an address and keeps only what then begins a path, query or
 * fragment.
 */
#include "site/site_address.h"

namespace gastrovia {

std::optional<std::string> site_path_of(std::string_view address, std::string_view origin) {
    if (!address.starts_with(origin)) {
        return std::nullopt;
    }
    auto rest = address.substr(origin.size());
    if (rest.empty()) {
        return std::string("/");
    }
    if (rest.front() == '/') {
        return std::string(rest);
    }
    if (rest.front() == '?' || rest.front() == '#') {
        return "/" + std::string(rest);
    }
    // Anything else after the prefix, such as ".example" or ":8080", means another host or port.
    return std::nullopt;
}

} // namespace gastrovia
