#include "app_identity.h"
#include "base64.h"
#include "child_process.h"
#include "cups_test_server.h"
#include "json.h"
#include "local_http_server.h"
#include "pseudo_terminal.h"
#include "tcp_listener.h"
#include "temp_folder.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/utsname.h>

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
    void launch(const std::string& backend_url = "") {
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
                {"GASTROVIA_BACKEND_URL", backend_url},
                // GTK and WebKit keep caches for the whole process; only our code is checked
                // for leaks, by the unit tests.
                {"ASAN_OPTIONS", "detect_leaks=0"},
            },
            m_temp / "window.log");
    }

    // Leaves a value the fixture page reads when it starts.
    void plan(const std::string& key, const std::string& value) {
        fs::create_directories(m_temp / "program" / "dados" / "storage");
        test::write_file(m_temp / "program" / "dados" / "storage" / (key + ".txt"), value);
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
    EXPECT_EQ(item("version"), app::k_version) << test::read_file(m_temp / "window.log");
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
    // The server address a terminal was set up with, and the key that server published, reach
    // the pages (never contacted here).
    test::write_file(m_temp / "program" / "dados" / "settings.json",
                     R"({"backendUrl": "http://127.0.0.2:8080/", "publishableKey": "sb_pub_own"})");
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
    EXPECT_EQ(item("after-malformed"), app::k_version);
    EXPECT_EQ(item("backend-url"), "http://127.0.0.2:8080");
    EXPECT_EQ(item("publishable-key"), "sb_pub_own");
    EXPECT_TRUE(m_window->running()) << test::read_file(m_temp / "window.log");
}

// The printer card in the desktop program: the configuration it saves comes back unchanged, and
// its test page reaches a printer behind the system spooler (a CUPS raw queue whose device is a
// listener of the test) and one on a serial cable (a pseudo-terminal), byte for byte.
TEST_F(WindowSmoke, ThePrinterCardSavesAndItsTestPageReachesThePrinters) {
    test::CupsTestServer cups;
    test::TcpListener network_printer;
    cups.add_raw_queue("Escritorio", network_printer.port());
    test::PseudoTerminal serial_printer;
    const std::string page = "TESTE DE IMPRESSÃO\n========================\n"
                             "Impressora: Escritorio\nTipo: regular\nConexão: network\n"
                             "Este é um teste de impressão.\n";
    const Json config = {{"name", "Escritorio"},    {"printer_type", "regular"},
                         {"connection", "network"}, {"port", ""},
                         {"ip", "192.168.0.50"},    {"paper_width", "80"}};
    plan("printer-plan",
         Json{{"config", config}, {"serialPort", serial_printer.device_name()}, {"content", page}}
             .dump());
    const std::string serial_bytes =
        "\x1B\x40" + page + std::string("\x0A\x0A\x0A\x1D\x56\x42\x00", 7);
    auto serial_read = std::async(std::launch::async, [&] {
        // The page needs a while to start; the reader waits for its first byte first.
        std::string bytes;
        test::eventually(
            [&] {
                bytes += serial_printer.read(serial_bytes.size() - bytes.size());
                return bytes.size() >= serial_bytes.size();
            },
            60s);
        return bytes;
    });
    launch();

    EXPECT_EQ(Json::parse(item("printer-loaded"), nullptr, false), config)
        << test::read_file(m_temp / "window.log");
    EXPECT_EQ(item("printed-system"), "printed") << cups.log();
    EXPECT_EQ(network_printer.received(), page) << cups.log();
    EXPECT_EQ(item("printed-serial"), "printed");
    EXPECT_EQ(serial_read.get(), serial_bytes);
}

// The platform key the program looks for in a manifest, as the Linux build names it.
std::string platform_target() {
    utsname names{};
    uname(&names);
    return std::string("linux-") + names.machine;
}

// The update banner in the desktop program: a server publishing a newer version signed with the
// key this build trusts makes the program download it, check the signature, replace its own
// file in the install folder and start the new file in its place.
TEST_F(WindowSmoke, ASignedUpdateIsInstalledAndTheNewProgramStarts) {
    test::LocalHttpServer server;
    const fs::path restarted = m_temp / "restarted";
    const std::string new_program =
        "#!/bin/sh\nprintf 'version 1.2.19' > \"" + restarted.string() + "\"\n";
    test::write_file(m_temp / "new-program", new_program);
    ASSERT_EQ(
        test::run_program({"minisign", "-S", "-s", GASTROVIA_TEST_UPDATE_KEY, "-m",
                           (m_temp / "new-program").string(), "-x",
                           (m_temp / "new-program.minisig").string(), "-t", "gastrovia 1.2.19"}),
        0);
    const Json manifest = {
        {"version", "1.2.19"},
        {"notes", "Fechamento de caixa mais rápido"},
        {"pub_date", "2026-12-14T06:00:00Z"},
        {"platforms",
         {{platform_target(),
           {{"url", server.url("/storage/v1/object/public/atualizacoes/gastrovia-1.2.19")},
            {"signature", base64_encode(test::read_file(m_temp / "new-program.minisig"))}}}}}};
    server.route("/storage/v1/object/public/atualizacoes/latest.json", {200, manifest.dump()});
    server.route("/storage/v1/object/public/atualizacoes/gastrovia-1.2.19", {200, new_program});
    plan("update-plan", "install");
    launch(server.url(""));

    EXPECT_EQ(item("update-offer"), "1.2.19") << test::read_file(m_temp / "window.log");
    EXPECT_TRUE(test::eventually([&] { return fs::exists(restarted); }, 60s))
        << test::read_file(m_temp / "window.log");
    EXPECT_EQ(test::read_file(restarted), "version 1.2.19");
    EXPECT_EQ(test::read_file(m_temp / "program" / "gastrovia"), new_program);
    EXPECT_FALSE(fs::exists(m_temp / "program" / "dados" / "storage" / "update-failure.txt"));
}

} // namespace
} // namespace gastrovia
