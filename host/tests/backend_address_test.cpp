/*
 * Tests backend-address handling. It covers normalising typed addresses, and probing a local HTTP
 * server's health endpoint and start page with check_backend_address. It also covers the
 * precedence in choose_backend and the backend commands that read and write settings.json. The
 * command tests run through CommandFixture, whose answer and error helpers call registered
 * commands. They inspect the settings file under data() both directly and through saved_backend.
 */
#include "command_fixture.h"
#include "commands/backend_commands.h"
#include "local_http_server.h"
#include "settings/backend_address.h"
#include "tcp_listener.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

TEST(BackendAddress, TypedAddressesAreNormalisedOrRefused) {
    const std::pair<const char*, const char*> accepted[] = {
        {"192.168.0.10:54321", "http://192.168.0.10:54321"},
        {"  https://Loja.example/ ", "https://Loja.example"},
        {"HTTP://servidor:80", "http://servidor:80"},
        {"[::1]:54321", "http://[::1]:54321"},
        {"caixa-1.local", "http://caixa-1.local"},
    };
    for (const auto& [typed, expected] : accepted) {
        auto address = normalise_backend_address(typed);
        ASSERT_TRUE(address.ok()) << typed << ": " << address.error();
        EXPECT_EQ(*address, expected);
    }
    // Refused: blank input, other schemes, paths, user info, port 0 or above 65535, a non-numeric
    // port, a query, a host starting with '-', and spaces.
    for (const char* refused :
         {"", "   ", "ftp://servidor", "http://servidor/rest/v1", "http://ana@servidor",
          "servidor:0", "servidor:70000", "servidor:porta", "servidor?x=1", "-servidor",
          "servidor com espaço"}) {
        EXPECT_FALSE(normalise_backend_address(refused).ok()) << refused;
    }
    EXPECT_EQ(normalise_backend_address("ftp://x").error(),
              "\"ftp://x\" não é um endereço de servidor (exemplo: 192.168.0.10:54321).");
}

TEST(BackendAddress, TheCheckAsksTheServersHealthAndComparesTheVersion) {
    test::LocalHttpServer server;
    auto base = server.url("");
    // A 200 health answer with a version makes that version the detail; other fields such as
    // "name" are ignored.
    server.route("/auth/v1/health", {200, R"({"version":"1.4.0","name":"GoTrue"})"});
    auto found = check_backend_address(base);
    EXPECT_FALSE(found.problem);
    EXPECT_EQ(found.detail, "1.4.0");
    EXPECT_EQ(backend_check_record(found),
              (Json{{"address", base}, {"ok", true}, {"detail", "1.4.0"}}));

    // A 2.0.0 server is incompatible, while 1.4.0 here and the fixture's 1.2.18 are accepted.
    server.route("/auth/v1/health", {200, R"({"version":"2.0.0"})"});
    auto newer = check_backend_address(base);
    EXPECT_EQ(newer.problem, BackendProblem::Incompatible);
    EXPECT_EQ(backend_check_record(newer)["problem"], "incompatible");

    // A server with keys of its own writes its publishable key into the pages it serves.
    server.route("/auth/v1/health", {200, R"({"version":"1.4.0"})"});
    // The key is taken only from a complete meta tag with key-like content; empty, markup or
    // unterminated content gives "".
    const std::pair<const char*, const char*> start_pages[] = {
        {R"(<meta name="gastrovia-publishable-key" content="sb_publishable_Abc-9_x" />)",
         "sb_publishable_Abc-9_x"},
        {R"(<meta name="gastrovia-publishable-key" content="" />)", ""},
        {R"(<meta name="gastrovia-publishable-key" content="a<script>" />)", ""},
        {R"(<meta name="gastrovia-publishable-key" content="unterminated)", ""},
        {"<html>no tag</html>", ""},
    };
    for (const auto& [page, key] : start_pages) {
        server.route("/", {200, page});
        EXPECT_EQ(check_backend_address(base).publishable_key, key) << page;
    }
    // A 404 start page is never read for a key, even when its body matches. It is also not a
    // problem, since the server simply has no built pages.
    server.route("/", {404, R"(name="gastrovia-publishable-key" content="from_an_error_page")"});
    EXPECT_EQ(check_backend_address(base).publishable_key, "");
    EXPECT_FALSE(check_backend_address(base).problem); // a server without built pages
    // A start page that failed says nothing about the key: the address is not taken on it.
    server.route("/", {503, "busy"});
    EXPECT_EQ(check_backend_address(base).problem, BackendProblem::Unreachable);
    EXPECT_EQ(check_backend_address(base).detail, "HTTP 503");

    // A health endpoint that answers with non-JSON, or with a non-200 status, means the server is
    // not Gastrovia, even when a version is present.
    server.route("/auth/v1/health", {200, "<html>router login</html>"});
    EXPECT_EQ(check_backend_address(base).problem, BackendProblem::NotGastrovia);
    server.route("/auth/v1/health", {503, R"({"version":"1.2.18"})"});
    EXPECT_EQ(check_backend_address(base).problem, BackendProblem::NotGastrovia);

    // An address that fails normalisation is reported invalid.
    EXPECT_EQ(check_backend_address("servidor:porta").problem, BackendProblem::Invalid);
}

TEST(BackendAddress, AServerThatIsNotThereIsReportedUnreachable) {
    // The listener is closed when its scope ends, so the port is most likely free and refuses
    // connections. The reported address is still the normalised one.
    std::uint16_t port = 0;
    {
        test::TcpListener closed; // a port that was free a moment ago
        port = closed.port();
    }
    auto check = check_backend_address("127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(check.problem, BackendProblem::Unreachable);
    EXPECT_EQ(check.address, "http://127.0.0.1:" + std::to_string(port));
    EXPECT_FALSE(check.detail.empty());
}

// The environment wins over the saved address, which wins over the build. Only a choice from
// settings carries the saved key.
TEST(BackendAddress, TheEnvironmentOverridesTheSavedAddressWhichOverridesTheBuild) {
    const std::string built = "http://127.0.0.1:54321";
    auto from_environment =
        choose_backend("http://10.0.0.5:1",
                       SavedBackend{"http://192.168.0.10:54321", "sb_publishable_own"}, built);
    EXPECT_EQ(from_environment.address, "http://10.0.0.5:1");
    EXPECT_EQ(from_environment.source, BackendSource::Environment);
    auto saved = choose_backend(
        std::string(), SavedBackend{"http://192.168.0.10:54321", "sb_publishable_own"}, built);
    EXPECT_EQ(saved.source, BackendSource::Settings);
    EXPECT_EQ(saved.publishable_key, "sb_publishable_own");
    EXPECT_EQ(from_environment.publishable_key, ""); // the build's key
    auto first_start = choose_backend(std::nullopt, std::nullopt, built);
    EXPECT_EQ(first_start.address, built);
    EXPECT_EQ(first_start.source, BackendSource::Build);
}

class BackendCommands : public test::CommandFixture {
protected:
    // Each test starts from the build's address and a healthy 1.2.18 server.
    BackendCommands() {
        add_backend_commands(m_commands, m_services,
                             BackendChoice{"http://127.0.0.1:54321", BackendSource::Build, {}});
        m_server.route("/auth/v1/health", {200, R"({"version":"1.2.18"})"});
    }

    std::string server_address() { return m_server.url(""); }

    test::LocalHttpServer m_server;
};

TEST_F(BackendCommands, OnlyAnAddressThatAnsweredIsSavedWithItsKeyAndOtherSettingsStay) {
    EXPECT_EQ(answer("get_backend_address")["needsSetup"], true);
    std::filesystem::create_directories(data());
    // An unrelated setting is written first to show that saving keeps it.
    test::write_file(data() / "settings.json", R"({"theme":"dark"})");

    auto refused = answer("save_backend_address", {{"address", "servidor:porta"}});
    EXPECT_EQ(refused["problem"], "invalid");
    EXPECT_FALSE(saved_backend(data()));

    m_server.route("/", {200, R"(<meta name="gastrovia-publishable-key" content="sb_pub_own">)"});
    // The trailing slash is stripped before saving, and the start page's key is saved with the
    // address.
    auto saved = answer("save_backend_address", {{"address", server_address() + "/"}});
    EXPECT_EQ(saved["ok"], true) << saved.dump();
    ASSERT_TRUE(saved_backend(data()));
    EXPECT_EQ(saved_backend(data())->address, server_address());
    EXPECT_EQ(saved_backend(data())->publishable_key, "sb_pub_own");
    Json file = Json::parse(test::read_file(data() / "settings.json"));
    EXPECT_EQ(file["theme"], "dark");
    auto state = answer("get_backend_address");
    EXPECT_EQ(state["saved"], server_address());
    EXPECT_EQ(state["needsSetup"], false);
    EXPECT_EQ(state["source"], "build"); // the saved address applies from the next start

    // Commands check argument types and name both the expected and the received kind.
    EXPECT_EQ(error("check_backend_address", {{"address", 54321}}),
              "Argumento inválido no comando \"check_backend_address\": \"address\" deve ser "
              "texto, mas veio número.");

    // A save whose start page failed keeps what was saved, key included.
    m_server.route("/", {500, "restarting"});
    // A failed start page fails the save and leaves the earlier address and key in place.
    EXPECT_EQ(answer("save_backend_address", {{"address", server_address()}})["ok"], false);
    EXPECT_EQ(saved_backend(data())->publishable_key, "sb_pub_own");

    // Saved again once the server's pages carry no key: the old key must not outlive it.
    m_server.route("/", {200, "<html></html>"});
    // A successful save without a key removes publishableKey from the file instead of keeping the
    // old value.
    EXPECT_EQ(answer("save_backend_address", {{"address", server_address()}})["ok"], true);
    EXPECT_EQ(saved_backend(data())->publishable_key, "");
    EXPECT_FALSE(Json::parse(test::read_file(data() / "settings.json")).contains("publishableKey"));
}

TEST_F(BackendCommands, AnUnreadableSettingsFileCountsAsNoAddress) {
    std::filesystem::create_directories(data());
    // Malformed JSON, an address that fails normalisation, and a key containing markup are each
    // read as absent.
    test::write_file(data() / "settings.json", "{not json");
    EXPECT_FALSE(saved_backend(data()));
    EXPECT_EQ(answer("get_backend_address")["needsSetup"], true);
    test::write_file(data() / "settings.json", R"({"backendUrl":"ftp://x"})");
    EXPECT_FALSE(saved_backend(data()));
    test::write_file(data() / "settings.json",
                     R"({"backendUrl":"http://servidor","publishableKey":"a<b"})");
    ASSERT_TRUE(saved_backend(data()));
    EXPECT_EQ(saved_backend(data())->publishable_key, ""); // the build's key, not markup
}

} // namespace
} // namespace gastrovia
