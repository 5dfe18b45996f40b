/*
 * Checks the extension table on common site files, and checks that paths without a usable
 * extension fall back to opaque bytes, including a path whose only dot is in a folder name.
 */
#include "gastrovia/content_type.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentType, ChoosesByExtensionAndFallsBackToOpaqueBytes) {
    struct Case {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/assets/app.js", "text/javascript; charset=utf-8"},
        {"/assets/app.css", "text/css; charset=utf-8"},
        {"/images/logo.png", "image/png"},
        {"/favicon.ico", "image/x-icon"},
        {"/fonts/inter.woff2", "font/woff2"},
        {"/README", "application/octet-stream"},
        {"/dir.v2/file", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gastrovia::content_type_for(c.path), c.type) << c.path;
    }
}

TEST(ContentType, OnlyHtmlFilesArePages) {
    EXPECT_TRUE(gastrovia::is_html_page("/auth.html"));
    EXPECT_FALSE(gastrovia::is_html_page("/acompanhar.js"));
    // With no dot there is no extension, so a file merely named "html" is not a page.
    EXPECT_FALSE(gastrovia::is_html_page("/html"));
}

} // namespace
