// The window's parts that need no web view, on Windows' own APIs under Wine: the pages served
// from the uncompressed table the Windows build embeds, and where the web view keeps its
// profile.

#include "wine_fixture.h"

namespace gastrovia {
namespace {
namespace fs = std::filesystem;

// The built site; each served body must equal the file of the same relative path here.
const fs::path k_fixture = GASTROVIA_FIXTURE_SITE;

class WindowsWindowCore : public test::WineFixture {
protected:
    void SetUp() override {
        test::WineFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Copied beside gastrovia.exe so run_other can start it from the program's folder. A
        // skipped test returns before this, when there is no program folder.
        fs::copy_file(GASTROVIA_WINDOWS_TEST_PROGRAMS "/gastrovia-window-core-trial.exe",
                      program().folder() / "gastrovia-window-core-trial.exe");
    }

    // Parsing is told not to throw, so output that is not JSON comes back as a discarded value and
    // fails the comparisons instead of ending the test.
    Json trial(const std::vector<std::string>& arguments) const {
        test::WineRun run = program().run_other("gastrovia-window-core-trial.exe", arguments);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return Json::parse(run.out, nullptr, false);
    }
};

TEST_F(WindowsWindowCore, ServesThePagesAddressesAskForFromTheUncompressedTable) {
    struct Case {
        const char* address;
        const char* file;
        const char* content_type;
    };
    // The query string is dropped and ".html" added, so /team/create?x=1 maps to team/create.html,
    // and /auth to auth.html. An address naming no file is answered with index.html.
    const Case cases[] = {
        {"gastrovia://localhost/index.html", "index.html", "text/html; charset=utf-8"},
        {"gastrovia://localhost/auth", "auth.html", "text/html; charset=utf-8"},
        {"gastrovia://localhost/team/create?x=1", "team/create.html", "text/html; charset=utf-8"},
        {"gastrovia://localhost/no/such/page", "index.html", "text/html; charset=utf-8"},
        {"gastrovia://localhost/assets/app.js", "assets/app.js", "text/javascript; charset=utf-8"},
    };
    for (const auto& test_case : cases) {
        Json page = trial({"serve", test_case.address});
        EXPECT_EQ(page["status"], 200) << test_case.address;
        EXPECT_EQ(page["contentType"], test_case.content_type) << test_case.address;
        EXPECT_EQ(page["body"], test::read_file(k_fixture / test_case.file)) << test_case.address;
        bool html = std::string_view(test_case.file).ends_with(".html");
        // Only HTML pages carry the fixture's policy, "policy-for-test"; the script's policy is
        // empty.
        EXPECT_EQ(page["policy"], html ? "policy-for-test" : "") << test_case.address;
    }
    // A host that merely begins with localhost is not served, and the trial answers null.
    EXPECT_EQ(trial({"serve", "gastrovia://localhost.example.com/index.html"}), nullptr);
}

TEST_F(WindowsWindowCore, APortableInstallKeepsTheWebViewProfileInDados) {
    Json folder = trial({"profile"});
    ASSERT_TRUE(folder.is_string()) << folder;
    EXPECT_TRUE(folder.get<std::string>().ends_with("\\dados\\webview")) << folder;
    // The portable install creates the profile folder under dados in the program's folder.
    EXPECT_TRUE(fs::is_directory(program().folder() / "dados" / "webview"));
    // After making the profile, no ".escrita" file is left in dados.
    EXPECT_FALSE(fs::exists(program().folder() / "dados" / ".escrita"));
}

TEST_F(WindowsWindowCore, AProfileFolderSetBeforeStartIsLeftAlone) {
    // A folder given before start comes back unchanged, non-ASCII letters included, and no
    // dados/webview is created.
    EXPECT_EQ(trial({"profile", "C:\\perfil-próprio"}), "C:\\perfil-próprio");
    EXPECT_FALSE(fs::exists(program().folder() / "dados" / "webview"));
}

} // namespace
} // namespace gastrovia
