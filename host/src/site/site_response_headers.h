#pragma once

#include "site/site_server.h"

#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

struct HttpHeader {
    std::string_view name;
    std::string value;
};

// What every served file carries besides its content type: no caching (a new program version
// brings new pages under the same names) and, on pages, the content-security policy.
std::vector<HttpHeader> site_response_headers(const SiteResponse& response);

// The same with the content type first, as "Name: value" lines joined by CRLF: the form in
// which WebView2 takes a response's headers.
std::string site_header_block(const SiteResponse& response);

// "OK", "Not Found" or "Internal Server Error": the statuses the site server answers with.
std::string_view reason_phrase(int status);

} // namespace gastrovia
