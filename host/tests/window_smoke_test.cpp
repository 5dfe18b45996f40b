#include "child_process.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gastrovia {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The real window under a private X server, showing the fixture site whose script calls the
// bridge, clicks an external link and loads a script from another origin; the page leaves what
// it saw in storage items, and a stand-in opener records what it was asked to open.
class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        m_display = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                                     "-nolisten", "tcp"},
            test::ChildProcess::Environment{}, m_temp / "xvfb.log");
        ASSERT_TRUE(
            test::eventually([&] { return !test::read_file(m_temp / "xvfb.log").empty(); }, 20s))
            << "Xvfb did not start";
        std::string number = test::read_file(m_temp / "xvfb.log");
        number = number.substr(0, number.find('\n'));

        // A copy of the program, so its portable data folder is in the temporary folder.
        fs::create_directories(m_temp / "program");
        fs::copy_file(GASTROVIA_FIXTURE_WINDOW, m_temp / "program" / "gastrovia");
        test::write_file(m_temp / "opener", "#!/bin/sh\nprintf '%s' \"$1\" > \"" +
                                                (m_temp / "opened").string() + "\"\n");
        fs::permissions(m_temp / "opener", fs::perms::owner_all);
        m_window = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{(m_temp / "program" / "gastrovia").string()},
            test::ChildProcess::Environment{
                {"DISPLAY", ":" + number},
                {"HOME", m_temp.path().string()},
                {"XDG_RUNTIME_DIR", m_temp.path().string()},
                {"GASTROVIA_OPENER", (m_temp / "opener").string()},
                // GTK and WebKit keep caches for the whole process; only our code is checked
                // for leaks, by the unit tests.
                {"ASAN_OPTIONS", "detect_leaks=0"},
            },
            m_temp / "window.log");
    }

    std::string item(const std::string& key) {
        auto file = m_temp / "program" / "dados" / "storage" / (key + ".txt");
        // Every value the page records is non-empty; an empty file is still being written.
        test::eventually(
            [&] {
                std::error_code error;
                auto size = fs::file_size(file, error);
                return (!error && size > 0) || !m_window->running();
            },
            60s);
        return test::read_file(file);
    }

    test::TempFolder m_temp;
    std::unique_ptr<test::ChildProcess> m_display;
    std::unique_ptr<test::ChildProcess> m_window;
};

TEST_F(WindowSmoke, ThePageReachesTheHostAndThePolicyHolds) {
    EXPECT_EQ(item("version"), "1.2.18") << test::read_file(m_temp / "window.log");
    EXPECT_EQ(item("unknown-command"), "Comando desconhecido: \"no_such_command\".");
    EXPECT_EQ(item("inline-script"), "ran");
    EXPECT_EQ(item("csp-violation"), "http://127.0.0.1:9/foreign.js");
    EXPECT_EQ(item("after-click"), "stayed");
    EXPECT_TRUE(test::eventually([&] { return fs::exists(m_temp / "opened"); }, 30s))
        << test::read_file(m_temp / "window.log");
    EXPECT_EQ(test::read_file(m_temp / "opened"), "https://example.com/cardapio");
    // The web view keeps its profile beside the program, in the portable data folder.
    EXPECT_TRUE(fs::is_directory(m_temp / "program" / "dados" / "webview"));
    EXPECT_TRUE(m_window->running()) << test::read_file(m_temp / "window.log");
}

} // namespace
} // namespace gastrovia
