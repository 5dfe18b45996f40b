/*
 * Tests pages::StaticSite against a small built site written per test: route resolution with
 * fallback to index.html, content types, cache headers, HEAD and POST handling, a missing build,
 * and publishable-key injection into pages. SetUp writes the tree into a uniquely named temporary
 * folder, and TearDown removes it. fetch constructs a fresh StaticSite with a fixed key for every
 * request, so no state carries over between requests.
 */
#include "pages/static_site.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace gastrovia;

class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run's random seed plus the test name keeps each test's folder distinct from those of
        // other tests and other runs.
        m_root =
            fs::temp_directory_path() /
            ("gastrovia-site-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        write("index.html", "<p>dashboard</p>");
        write("auth.html", "<p>sign in</p>");
        write("team/create.html", "<p>new store</p>");
        write("assets/app-3f2a.js", "console.log(1)");
        // secret.txt sits one level above the served root and is the target of the traversal check
        // in the first test.
        std::ofstream(m_root.parent_path() / "secret.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(m_root); }

    void write(const std::string& name, const std::string& text) {
        // Parent directories are created first so nested names such as "team/create.html" can be
        // written.
        fs::create_directories((m_root / name).parent_path());
        std::ofstream(m_root / name) << text;
    }

    http::Response fetch(const std::string& target,
                         http::beast_http::verb method = http::beast_http::verb::get) {
        // Beast encodes HTTP/1.1 as version 11.
        http::Request request{method, target, 11};
        return pages::StaticSite(m_root, "sb_publishable_own-key_1").serve(request);
    }

    fs::path m_root;
};

// "/auth" maps to auth.html and "/team/create" to team/create.html. The unknown "/orders/today"
// falls back to index.html, and so does "/../secret.txt", instead of reading the file above the
// root.
TEST_F(StaticSiteTest, ServesPagesByTheSharedResolutionOrder) {
    EXPECT_EQ(fetch("/auth").body(), "<p>sign in</p>");
    EXPECT_EQ(fetch("/team/create").body(), "<p>new store</p>");
    EXPECT_EQ(fetch("/orders/today").body(), "<p>dashboard</p>");
    EXPECT_EQ(fetch("/../secret.txt").body(), "<p>dashboard</p>");
    EXPECT_EQ(fetch("/auth")[http::beast_http::field::content_type], "text/html; charset=utf-8");
}

// The bundle is cached for 31536000 seconds (365 × 86400) as immutable, while pages get no-cache
// so browsers revalidate them.
TEST_F(StaticSiteTest, HashedBundlesAreCachedForeverAndPagesAreRevalidated) {
    auto bundle = fetch("/assets/app-3f2a.js");
    EXPECT_EQ(bundle[http::beast_http::field::content_type], "text/javascript; charset=utf-8");
    EXPECT_EQ(bundle[http::beast_http::field::cache_control],
              "public, max-age=31536000, immutable");
    EXPECT_EQ(fetch("/")[http::beast_http::field::cache_control], "no-cache");
}

// HEAD returns 200 with an empty body; POST is answered 405.
TEST_F(StaticSiteTest, HeadHasNoBodyAndWritesAreRefused) {
    auto head = fetch("/auth", http::beast_http::verb::head);
    EXPECT_EQ(head.result(), http::Status::ok);
    EXPECT_TRUE(head.body().empty());
    EXPECT_EQ(fetch("/auth", http::beast_http::verb::post).result(),
              http::Status::method_not_allowed);
}

// Deleting the root simulates a site that was never built; the 404 body must name the setup
// command.
TEST_F(StaticSiteTest, SaysSoWhenThePagesWereNeverBuilt) {
    fs::remove_all(m_root);
    auto response = fetch("/");
    EXPECT_EQ(response.result(), http::Status::not_found);
    EXPECT_NE(response.body().find("./gastrovia setup"), std::string::npos);
}

// The empty meta tag is filled with the server's key only in HTML pages; the same text inside a JS
// bundle must come back unchanged.
TEST_F(StaticSiteTest, PagesCarryThisServersPublishableKeyAndOtherFilesStayAsBuilt) {
    const std::string empty_meta = R"(<meta name="gastrovia-publishable-key" content="" />)";
    write("index.html", "<head>" + empty_meta + "</head><p>dashboard</p>");
    write("assets/app-3f2a.js", "const meta = '" + empty_meta + "';");
    EXPECT_EQ(fetch("/").body(), R"(<head><meta name="gastrovia-publishable-key" )"
                                 R"(content="sb_publishable_own-key_1" /></head><p>dashboard</p>)");
    EXPECT_EQ(fetch("/assets/app-3f2a.js").body(), "const meta = '" + empty_meta + "';");

    http::Request request{http::beast_http::verb::get, "/", 11};
    // A key containing a quote and markup must not produce a literal <script> tag in the served
    // page.
    auto hostile = pages::StaticSite(m_root, R"(k"><script>alert(1)</script>)").serve(request);
    EXPECT_EQ(hostile.body().find("<script>"), std::string::npos) << hostile.body();
}

} // namespace
