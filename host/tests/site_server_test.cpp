/*
 * Checks SiteServer on a generated fixture site, once for each table encoding. Requested paths
 * must resolve to the fixture's files, unknown ones fall back to index.html, and a damaged entry
 * gives a 500 error. Pages carry the content security policy and other files only their type. The
 * inline script digest in the table is checked, as is the way content_security_policy builds its
 * directives from a backend origin and those digests.
 */
#include "site/content_security_policy.h"
#include "site/site_server.h"
#include "temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace gastrovia {
// Declared here so the tests can call them by name and pass them as test parameters.
EmbeddedSite fixture_site();
EmbeddedSite fixture_uncompressed_site();

namespace {

// The folder holding the fixture's files as written, against which every served body is compared.
const std::filesystem::path k_fixture = GASTROVIA_FIXTURE_SITE;

// Every server here gets the same fixed policy text, which the page test then expects back
// unchanged.
SiteServer fixture_server(EmbeddedSite site = fixture_site()) {
    return SiteServer(site, "policy-for-test");
}

// The same fixture written by the generator in both encodings: brotli for Linux, as it is for
// the Windows build, which has no brotli decoder.
class SiteServerEncodings : public ::testing::TestWithParam<EmbeddedSite (*)()> {};

TEST_P(SiteServerEncodings, ResolvesPagesLikeTheServerDoes) {
    struct Case {
        const char* request;
        const char* file;
    };
    // Extensionless paths resolve to .html files and queries are ignored, while unknown or
    // escaping paths fall back to index.html with status 200 rather than 404.
    const Case cases[] = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/auth", "auth.html"},
        {"/auth/register", "auth/register.html"},
        {"/team/create?x=1", "team/create.html"},
        {"/no/such/page", "index.html"},
        {"/../secret", "index.html"},
        {"/acompanhar.js", "acompanhar.js"},
    };
    auto server = fixture_server(GetParam()());
    for (const auto& test_case : cases) {
        auto response = server.serve(test_case.request);
        EXPECT_EQ(response.status, 200) << test_case.request;
        EXPECT_EQ(response.body, test::read_file(k_fixture / test_case.file)) << test_case.request;
    }
}

TEST_P(SiteServerEncodings, ADamagedEntryIsAnErrorNotAWrongPage) {
    EmbeddedSite site = GetParam()();
    // The stored bytes of /index.html, cut short.
    const EmbeddedFile& index =
        *std::find_if(site.files.begin(), site.files.end(),
                      [](const auto& file) { return file.key == "/index.html"; });
    // Half of the stored bytes paired with the unchanged original size; this runs for both
    // encodings, so the damage must be caught even when nothing is decompressed.
    const EmbeddedFile damaged[] = {
        {"/index.html", index.stored.substr(0, index.stored.size() / 2), index.original_size}};
    // The damaged table keeps the fixture's decoder but has no inline script digests.
    auto response = fixture_server({damaged, {}, site.decode}).serve("/");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "Arquivo embutido corrompido: /index.html");
}

INSTANTIATE_TEST_SUITE_P(BrotliAndUncompressed, SiteServerEncodings,
                         ::testing::Values(&fixture_site, &fixture_uncompressed_site));

TEST(SiteServer, TheUncompressedTableHoldsTheFilesAsTheyAre) {
    for (const auto& file : fixture_uncompressed_site().files) {
        EXPECT_EQ(file.stored, test::read_file(k_fixture / file.key.substr(1))) << file.key;
    }
    EXPECT_TRUE(std::ranges::equal(fixture_uncompressed_site().inline_script_digests,
                                   fixture_site().inline_script_digests));
}

TEST(SiteServer, PagesCarryThePolicyAndOtherFilesTheirType) {
    auto server = fixture_server();
    auto page = server.serve("/auth");
    EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(page.content_security_policy, "policy-for-test");
    auto script = server.serve("/assets/app.js");
    EXPECT_EQ(script.content_type, "text/javascript; charset=utf-8");
    EXPECT_EQ(script.content_security_policy, "");
    EXPECT_EQ(server.serve("/assets/style.css").content_type, "text/css; charset=utf-8");
}

TEST(SiteServer, TheTableHoldsTheDigestOfTheInlineScript) {
    // The one inline script of the fixture's index.html, as written there.
    const std::string script =
        "document.documentElement.dataset.inline = \"ran\"; window.violations = []; "
        "document.addEventListener(\"securitypolicyviolation\", (event) => "
        "violations.push(event.blockedURI));";
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_Digest(script.data(), script.size(), digest, &length, EVP_sha256(), nullptr);
    // A 32-byte digest takes 44 base64 characters (11 groups of 4), plus the terminating zero
    // EVP_EncodeBlock writes, so 64 bytes are enough.
    unsigned char encoded[64] = {};
    EVP_EncodeBlock(encoded, digest, 32);
    auto digests = fixture_site().inline_script_digests;
    ASSERT_EQ(digests.size(), 1u);
    // The table holds plain base64 without the 'sha256-' prefix, which content_security_policy
    // adds.
    EXPECT_EQ(digests[0], reinterpret_cast<const char*>(encoded));
    EXPECT_EQ(digests[0].size(), 44u);
}

TEST(ContentSecurityPolicy, NamesEveryDirectiveWithTheBackendAndTheScriptDigest) {
    const std::string_view digests[] = {"abc="};
    // The backend origin appears in connect-src twice, as given and in its WebSocket form, and
    // each digest becomes a 'sha256-' source in script-src.
    EXPECT_EQ(content_security_policy({"http://127.0.0.1:54321", digests}),
              "default-src 'self'; "
              "connect-src 'self' ipc: http://ipc.localhost http://127.0.0.1:54321 "
              "ws://127.0.0.1:54321 https://challenges.cloudflare.com; "
              "img-src 'self' data: blob: https:; "
              "style-src 'self' 'unsafe-inline'; "
              "script-src 'self' 'sha256-abc=' https://challenges.cloudflare.com; "
              "frame-src https://challenges.cloudflare.com; "
              "font-src 'self' data:; object-src 'none'; base-uri 'self'; "
              "frame-ancestors 'none'");
}

TEST(ContentSecurityPolicy, BackendOriginsAndTheirSocketForms) {
    struct Case {
        const char* url;
        const char* origin;
    };
    // Paths and queries are dropped; other schemes, text that could add a directive and a missing
    // host all give an empty origin.
    const Case cases[] = {
        {"https://abc.supabase.co/", "https://abc.supabase.co"},
        {"http://127.0.0.1:54321/rest/v1?x", "http://127.0.0.1:54321"},
        {"ftp://host", ""},
        {"https://evil; script-src *", ""},
        {"http://", ""},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(origin_of(test_case.url), test_case.origin) << test_case.url;
    }
    auto secure = content_security_policy({"https://abc.supabase.co", {}});
    // An https backend gets the wss form.
    EXPECT_NE(secure.find(" https://abc.supabase.co wss://abc.supabase.co "), std::string::npos);
}

} // namespace
} // namespace gastrovia
