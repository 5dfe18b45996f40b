/*
 * Runs resolve_page against a fixed set of site keys. It covers each fallback step, query and
 * fragment stripping, a missing leading slash, paths that climb out of the site, and a site with
 * no index.
 */
#include "gastrovia/page_resolution.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using gastrovia::resolve_page;

// std::less<> lets contains take a string_view key without building a std::string.
const std::set<std::string, std::less<>> k_site{
    "/index.html",      "/auth.html",     "/auth/register.html", "/team/create.html",
    "/acompanhar.html", "/acompanhar.js", "/docs/index.html",    "/assets/app-1a2b.js",
};

bool in_site(std::string_view key) {
    return k_site.contains(key);
}

struct Case {
    const char* request;
    const char* expected;
};

TEST(PageResolution, FollowsPathThenHtmlThenIndexThenSiteIndex) {
    const Case cases[] = {
        {"/acompanhar.js", "/acompanhar.js"},
        {"/auth", "/auth.html"},
        {"/auth/", "/auth.html"},
        {"/auth/register", "/auth/register.html"},
        {"/team/create", "/team/create.html"},
        {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"},
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/no/such/page", "/index.html"},
        {"/auth?redirect=/team", "/auth.html"},
        {"/acompanhar.html?c=ABCDEFGH2345#top", "/acompanhar.html"},
        {"auth", "/auth.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolve_page(c.request, in_site), c.expected) << c.request;
    }
}

TEST(PageResolution, NeverResolvesPathsThatClimbOutOfTheSite) {
    using namespace std::string_view_literals;
    for (auto hostile :
         {"/../index.html"sv, "/assets/../../etc/passwd"sv, "/.."sv, "/auth\\..\\x"sv, "/a\0b"sv}) {
        std::set<std::string> asked;
        // Records every key that is asked for, so the test can show that a rejected path reaches
        // only the final index lookup.
        auto recorder = [&](std::string_view key) {
            asked.emplace(key);
            return in_site(key);
        };
        EXPECT_EQ(resolve_page(hostile, recorder), "/index.html") << hostile;
        // Exactly one lookup, "/index.html", must happen: none of the path, ".html" or
        // "index.html" candidates may be tried.
        EXPECT_EQ(asked, std::set<std::string>{"/index.html"}) << hostile;
    }
}

TEST(PageResolution, AnswersNothingWhenTheSiteHasNoIndex) {
    // With every lookup false, even the index fallback fails, so the result is empty.
    EXPECT_EQ(resolve_page("/missing", [](std::string_view) { return false; }), std::nullopt);
}

} // namespace
