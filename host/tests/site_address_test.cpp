/*
 * Checks two helpers of the embedded site. site_path_of answers the path, query and fragment of an
 * address only when its scheme and host match the site origin exactly. The header block and reason
 * phrases of site responses are checked too.
 */
#include "site/site_address.h"
#include "site/site_response_headers.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

TEST(SiteAddress, AddressesOfOurOriginNameTheRequestedPath) {
    struct Case {
        const char* address;
        std::optional<std::string> path;
    };
    // An address with no path maps to the root and keeps any query; a longer host name, a port,
    // another host or another scheme gives no path.
    const Case cases[] = {
        {"gastrovia://localhost/index.html", "/index.html"},
        {"gastrovia://localhost/auth?next=%2Fteam", "/auth?next=%2Fteam"},
        {"gastrovia://localhost/team/create#top", "/team/create#top"},
        {"gastrovia://localhost", "/"},
        {"gastrovia://localhost?x=1", "/?x=1"},
        {"gastrovia://localhost.example.com/index.html", std::nullopt},
        {"gastrovia://localhost:8080/index.html", std::nullopt},
        {"gastrovia://other/index.html", std::nullopt},
        {"https://localhost/index.html", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(site_path_of(test_case.address, k_site_origin), test_case.path)
            << test_case.address;
    }
}

TEST(SiteResponseHeaders, PagesCarryThePolicyAndNothingIsCached) {
    SiteResponse page{200, "text/html; charset=utf-8", "<p>", "default-src 'self'"};
    // Header lines are joined by CRLF with none after the last, and the policy line follows the
    // cache line.
    EXPECT_EQ(site_header_block(page), "Content-Type: text/html; charset=utf-8\r\n"
                                       "Cache-Control: no-cache\r\n"
                                       "Content-Security-Policy: default-src 'self'");
    SiteResponse script{200, "text/javascript; charset=utf-8", "1", ""};
    // An empty policy drops the Content-Security-Policy line entirely.
    EXPECT_EQ(site_header_block(script), "Content-Type: text/javascript; charset=utf-8\r\n"
                                         "Cache-Control: no-cache");
}

TEST(SiteResponseHeaders, ReasonPhrasesOfTheStatusesServed) {
    EXPECT_EQ(reason_phrase(200), "OK");
    EXPECT_EQ(reason_phrase(404), "Not Found");
    EXPECT_EQ(reason_phrase(500), "Internal Server Error");
}

} // namespace
} // namespace gastrovia
