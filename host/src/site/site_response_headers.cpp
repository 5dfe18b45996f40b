/*
 * Turns a SiteResponse into HTTP headers: site_response_headers makes the list, site_header_block
 * renders it after Content-Type, and reason_phrase names the status.
 */
#include "site/site_response_headers.h"

namespace gastrovia {

std::vector<HttpHeader> site_response_headers(const SiteResponse& response) {
    std::vector<HttpHeader> headers{{"Cache-Control", "no-cache"}};
    // Only HTML pages carry a policy, so other files get just the caching header.
    if (!response.content_security_policy.empty()) {
        headers.push_back({"Content-Security-Policy", response.content_security_policy});
    }
    return headers;
}

std::string site_header_block(const SiteResponse& response) {
    std::string block = "Content-Type: " + response.content_type;
    for (const auto& header : site_response_headers(response)) {
        block += "\r\n" + std::string(header.name) + ": " + header.value;
    }
    return block;
}

std::string_view reason_phrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    // Any status besides 200 and 404 is reported as a server error.
    default:
        return "Internal Server Error";
    }
}

} // namespace gastrovia
