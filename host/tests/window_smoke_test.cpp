#include "child_process.h"
#include "json.h"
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
        // Xvfb writes its display number as a line of its own; warnings may come first.
        ASSERT_TRUE(test::eventually(
            [&] {
                m_display_number = display_number(test::read_file(m_temp / "xvfb.log"));
                return !m_display_number.empty();
            },
            20s))
            << "Xvfb did not start: " << test::read_file(m_temp / "xvfb.log");
    }

    static std::string display_number(const std::string& log) {
        std::size_t start = 0;
        while (start < log.size()) {
            std::size_t end = log.find('\n', start);
            if (end == std::string::npos) {
                return {};
            }
            std::string line = log.substr(start, end - start);
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                return line;
            }
            start = end + 1;
        }
        return {};
    }

    // Starts the program; what the page should find in storage must be written before.
    void launch() {
        // A copy of the program, so its portable data folder is in the temporary folder.
        fs::create_directories(m_temp / "program");
        fs::copy_file(GASTROVIA_FIXTURE_WINDOW, m_temp / "program" / "gastrovia");
        test::write_file(m_temp / "opener", "#!/bin/sh\nprintf '%s' \"$1\" > \"" +
                                                (m_temp / "opened").string() + "\"\n");
        fs::permissions(m_temp / "opener", fs::perms::owner_all);
        m_window = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{(m_temp / "program" / "gastrovia").string()},
            test::ChildProcess::Environment{
                {"DISPLAY", ":" + m_display_number},
                {"HOME", m_temp.path().string()},
                {"XDG_RUNTIME_DIR", m_temp.path().string()},
                {"GASTROVIA_OPENER", (m_temp / "opener").string()},
                {"GASTROVIA_BACKEND_URL", ""},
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
    std::string m_display_number;
    std::unique_ptr<test::ChildProcess> m_display;
    std::unique_ptr<test::ChildProcess> m_window;
};

TEST_F(WindowSmoke, ThePageReachesTheHostAndThePolicyHolds) {
    launch();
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

// Calls a page could send by mistake (or on purpose): wrong types, missing fields, values out of
// range and very large ones. Each must come back as a rejection with its text, without a dialog
// opening and without the program ending.
TEST_F(WindowSmoke, MalformedFacilityCallsAreRefusedWithATextAndTheProgramStaysUp) {
    struct Case {
        const char* command;
        Json args;
        std::string rejection;
    };
    const std::string long_title(1 << 20, 'x');
    Json many_filters = Json::array();
    for (int index = 0; index < 5000; ++index) {
        many_filters.push_back({{"name", "Texto"}, {"extensions", {"txt"}}});
    }
    many_filters.push_back({{"name", "Imagens"}, {"extensions", {"png", 7}}});
    auto refused = [](const std::string& command, const std::string& problem) {
        return "Argumento inválido no comando \"" + command + "\": " + problem;
    };
    const Case cases[] = {
        {"dialog:save",
         {{"filters", {{{"name", "Backup"}, {"extensions", "json"}}}}},
         refused("dialog:save", "\"filters[0].extensions\" deve ser lista de textos, mas veio "
                                "texto.")},
        {"dialog:save",
         {{"filters", {"json"}}},
         refused("dialog:save", "\"filters\" deve ser lista de objetos, mas veio lista.")},
        {"dialog:open",
         {{"title", long_title}, {"filters", many_filters}},
         refused("dialog:open", "\"filters[5000].extensions\" deve ser lista de textos, mas veio "
                                "lista.")},
        {"dialog:open",
         {{"multiple", "yes"}},
         refused("dialog:open", "\"multiple\" deve ser verdadeiro/falso, mas veio texto.")},
        {"dialog:open",
         {{"title", 42}},
         refused("dialog:open", "\"title\" deve ser texto, mas veio número.")},
        {"dialog:message", Json::object(),
         refused("dialog:message", "\"message\" deve ser texto e não foi enviado.")},
        {"dialog:ask",
         {{"message", {{"text", "Sair?"}}}},
         refused("dialog:ask", "\"message\" deve ser texto, mas veio objeto.")},
        {"dialog:confirm", "Apagar?",
         "Os argumentos do comando \"dialog:confirm\" devem ser um objeto JSON com chaves "
         "nomeadas."},
        {"opener:open_url",
         {{"url", Json::array()}},
         refused("opener:open_url", "\"url\" deve ser texto, mas veio lista.")},
        {"opener:reveal_item_in_dir", Json::object(),
         refused("opener:reveal_item_in_dir", "\"path\" deve ser texto e não foi enviado.")},
        {"process:exit",
         {{"code", "1"}},
         refused("process:exit",
                 "\"code\" deve ser número inteiro de -2147483648 a 2147483647, mas veio texto.")},
        {"process:exit",
         {{"code", 4294967296}},
         refused("process:exit", "\"code\" deve ser número inteiro de -2147483648 a 2147483647, "
                                 "mas veio 4294967296.")},
        {"process:exit",
         {{"code", 1e300}},
         refused("process:exit", "\"code\" deve ser número inteiro de -2147483648 a 2147483647, "
                                 "mas veio 1e+300.")},
        {"updater:download_and_install",
         {{"rid", -5}},
         refused("updater:download_and_install",
                 "\"rid\" deve ser número inteiro de 0 a 9223372036854775807, mas veio -5.")},
        {"updater:download_and_install",
         {{"rid", 1.5}},
         refused("updater:download_and_install",
                 "\"rid\" deve ser número inteiro de 0 a 9223372036854775807, mas veio 1.5.")},
        {"notification:send",
         {{"title", "Pedido"}},
         "Operação não permitida: \"notification:send\"."},
    };
    Json plan = Json::array();
    for (const auto& call : cases) {
        plan.push_back({{"command", call.command}, {"args", call.args}});
    }
    fs::create_directories(m_temp / "program" / "dados" / "storage");
    // The server address a terminal was set up with reaches the pages (never contacted here).
    test::write_file(m_temp / "program" / "dados" / "settings.json",
                     R"({"backendUrl": "http://127.0.0.2:8080/"})");
    test::write_file(m_temp / "program" / "dados" / "storage" / "malformed-plan.txt", plan.dump());
    launch();

    Json outcomes = Json::parse(item("malformed-outcomes"), nullptr, false);
    ASSERT_TRUE(outcomes.is_array()) << test::read_file(m_temp / "window.log");
    ASSERT_EQ(outcomes.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(outcomes[index].value("rejected", std::string("(answered)")),
                  cases[index].rejection)
            << cases[index].command << " " << outcomes[index].dump().substr(0, 200);
    }
    EXPECT_EQ(item("after-malformed"), "1.2.18");
    EXPECT_EQ(item("backend-url"), "http://127.0.0.2:8080");
    EXPECT_TRUE(m_window->running()) << test::read_file(m_temp / "window.log");
}

} // namespace
} // namespace gastrovia
