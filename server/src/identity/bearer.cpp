/*
 * Extracts the token from the Authorization header. The result is a view into the request's own
 * header value, so it must not outlive the request.
 */
#include "identity/bearer.h"

#include <algorithm>
#include <cctype>

namespace gastrovia::identity {

std::string_view bearer_token(const http::Request& request) {
    auto found = request.find(http::beast_http::field::authorization);
    if (found == request.end()) {
        return {};
    }
    std::string_view value = found->value();
    constexpr std::string_view scheme = "Bearer ";
    // The `<=` test means a header of "Bearer " with nothing after it yields empty. The scheme is
    // compared without regard to case, so "bearer abc" gives "abc".
    if (value.size() <= scheme.size() ||
        !std::equal(scheme.begin(), scheme.end(), value.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        })) {
        return {};
    }
    return value.substr(scheme.size());
}

} // namespace gastrovia::identity
