/*
 * Tests how the server behaves when told to listen on every interface rather than only loopback.
 * On a first start with no keys in the environment it must write its own secret and keys to
 * keys.json. It must refuse the built-in development keys and keep the same keys across a restart.
 * Each test starts a real server through ServerProcess, reads the announced key and port from its
 * console output with first_match, and sends HTTP requests with post as a remote terminal would.
 * ScopedEnvironment must be created before the server starts, because it sets or clears the
 * variables the server reads and only puts them back when it is destroyed.
 */
#include "config/defaults.h"
#include "jwt/jwt.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

using namespace gastrovia;
namespace asio = boost::asio;
namespace beast_http = boost::beast::http;
namespace fs = std::filesystem;

// Status code and parsed body of one response. The body is parsed with exceptions off, so a
// response that is not JSON leaves a discarded value instead of throwing.
struct Answer {
    unsigned status;
    nlohmann::json body;
};

// One POST to host:port, as a terminal on another machine sends it.
Answer post(const std::string& host, const std::string& port, const std::string& target,
            const std::string& apikey, const nlohmann::json& body) {
    asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(30));
    // make_address takes only a literal IP address, so host names are not resolved. std::stoi
    // throws on a port that is not numeric.
    stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address(host),
                                           static_cast<unsigned short>(std::stoi(port))));
    // The last argument 11 selects HTTP/1.1.
    beast_http::request<beast_http::string_body> request{beast_http::verb::post, target, 11};
    request.set(beast_http::field::host, host + ":" + port);
    request.set(beast_http::field::content_type, "application/json");
    // The key travels in an "apikey" header, not in an Authorization header.
    request.set("apikey", apikey);
    request.body() = body.dump();
    // prepare_payload sets Content-Length from the dumped body, which has to be assigned first.
    request.prepare_payload();
    beast_http::write(stream, request);
    boost::beast::flat_buffer buffer;
    beast_http::response<beast_http::string_body> response;
    beast_http::read(stream, buffer, response);
    return {response.result_int(), nlohmann::json::parse(response.body(), nullptr, false)};
}

// The environment the server reads, set for one test and put back after.
using Variables = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Every name is given a value, or nullopt to unset it. The constructor saves each name's current
// value before changing it, and the destructor writes the saved values back. Each name should
// appear only once: m_saved is restored front to back, so with a duplicate the later saved value
// wins over the original.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const Variables& values) {
        for (const auto& [name, value] : values) {
            // The getenv pointer is copied into a string at once, because the setenv or unsetenv
            // that follows may invalidate it.
            const char* before = std::getenv(name.c_str());
            m_saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved) {
            set(name, value);
        }
    }
    // Copying is deleted so that two objects never restore the same variables.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Overwrites an existing value (the third setenv argument is 1), or removes the variable when
    // value is empty.
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    // The values the variables had before construction, in the order they were given.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Returns capture group 1 of the first match of pattern in text, or an empty string when nothing
// matches.
std::string first_match(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

TEST(ListenBeyondLoopback, FirstStartMakesOwnKeysAndATerminalSignsInThroughTheNetwork) {
    auto made = test_support::TestHost::create();
    if (!made.host) {
        GTEST_SKIP() << "no test host with a non-loopback address: " << made.why_not;
    }
    const auto& host = *made.host;
    // The three key variables and the database URL are cleared, so the server has to make its own
    // keys and use its own database.
    ScopedEnvironment environment(Variables{{"GASTROVIA_AUTOCONFIRM", "1"},
                                            {"GASTROVIA_JWT_SECRET", std::nullopt},
                                            {"GASTROVIA_PUBLISHABLE_KEY", std::nullopt},
                                            {"GASTROVIA_SERVICE_KEY", std::nullopt},
                                            {"GASTROVIA_DATABASE_URL", std::nullopt}});
    test_support::TempFolder folder;
    auto data = folder.path() / "data";

    // Declared outside the block so the key can be compared with what the restarted server
    // announces, after the first server has been destroyed at the closing brace.
    std::string publishable_key;
    {
        test_support::ServerProcess server(data, {"--port", "0", "--listen", "0.0.0.0"},
                                           host.launcher());
        // wait_until_ready returns the announced address, or an empty string if the server never
        // became ready.
        ASSERT_NE(server.wait_until_ready(), "") << server.output();
        auto output = server.output();
        EXPECT_NE(output.find("made this server's own secret and keys in " +
                              (data / "keys.json").string()),
                  std::string::npos)
            << output;
        publishable_key = first_match(output, R"(publishable key: (\S+))");
        // Every dot in the host address is escaped, so it matches only a literal dot and not any
        // character. Group 1 captures the port digits.
        auto port = first_match(
            output, "terminals connect to http://" +
                        std::regex_replace(host.address(), std::regex(R"(\.)"), R"(\.)") +
                        R"(:(\d+))");
        ASSERT_TRUE(publishable_key.starts_with("sb_publishable_")) << output;
        ASSERT_NE(port, "") << "the test host's address is not announced:\n" << output;
        EXPECT_NE(publishable_key, config::k_default_publishable_key);

        auto keys_file = data / "keys.json";
        // Exact equality means the file has owner read and write and nothing else: no execute bit
        // and no group or other bits.
        EXPECT_EQ(fs::status(keys_file).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        std::ifstream keys_in(keys_file);
        auto keys = nlohmann::json::parse(keys_in);
        EXPECT_EQ(keys["publishable_key"], publishable_key);

        nlohmann::json account = {{"email", "caixa@restaurante.example"},
                                  {"password", "segredo-forte-1"}};
        // Off loopback, the built-in development key must be answered with 401.
        auto refused = post(host.address(), port, "/auth/v1/signup",
                            config::k_default_publishable_key, account);
        EXPECT_EQ(refused.status, 401u) << "the development key still opens this server";
        auto signed_up = post(host.address(), port, "/auth/v1/signup", publishable_key, account);
        ASSERT_EQ(signed_up.status, 200u) << signed_up.body.dump();
        auto signed_in = post(host.address(), port, "/auth/v1/token?grant_type=password",
                              publishable_key, account);
        ASSERT_EQ(signed_in.status, 200u) << signed_in.body.dump();

        // Signed with the generated secret, issued under the address the
        // terminal reached.
        auto token = signed_in.body["access_token"].get<std::string>();
        // A successful verify against keys.json's jwt_secret shows that the token was signed with
        // the generated secret. The current time is passed so expiry is checked.
        auto verified = jwt::verify(token, keys["jwt_secret"].get<std::string>(),
                                    std::chrono::system_clock::now());
        ASSERT_TRUE(verified.ok());
        // The issuer is built from the address and port the request reached, followed by /auth/v1.
        EXPECT_EQ(verified.claims()["iss"], "http://" + host.address() + ":" + port + "/auth/v1");
        EXPECT_EQ(verified.claims()["email"], "caixa@restaurante.example");
    }

    // A second server on the same data folder, started after the first was destroyed. It must
    // announce the same publishable key and must not report making new keys.
    test_support::ServerProcess again(data, {"--port", "0", "--listen", "0.0.0.0"},
                                      host.launcher());
    ASSERT_NE(again.wait_until_ready(), "") << again.output();
    EXPECT_EQ(first_match(again.output(), R"(publishable key: (\S+))"), publishable_key)
        << "a restart must keep the key the terminals were given";
    EXPECT_EQ(again.output().find("made this server's own"), std::string::npos) << again.output();
}

// Runs once for each key variable, setting only that one to its built-in value. Each time the
// server must fail to become ready, name all three variables, and write neither keys.json nor the
// pg folder. The same folder serves every round, which works because a refused start leaves
// nothing behind.
TEST(ListenBeyondLoopback, TheDevelopmentKeysGivenExplicitlyAreRefusedNamingWhatToSet) {
    test_support::TempFolder folder;
    for (const char* variable :
         {"GASTROVIA_JWT_SECRET", "GASTROVIA_PUBLISHABLE_KEY", "GASTROVIA_SERVICE_KEY"}) {
        // The chained conditional picks the built-in default that belongs to the current variable
        // name.
        std::string value = std::string(variable) == "GASTROVIA_JWT_SECRET"
                                ? config::k_default_jwt_secret
                            : std::string(variable) == "GASTROVIA_PUBLISHABLE_KEY"
                                ? config::k_default_publishable_key
                                : config::k_default_service_key;
        // Scoped to one round of the loop, so the previous variable is put back before the next
        // one is set.
        ScopedEnvironment environment(Variables{{variable, value}});
        test_support::ServerProcess server(folder.path() / "data",
                                           {"--port", "0", "--listen", "0.0.0.0"});
        EXPECT_EQ(server.wait_until_ready(), "") << variable << " was accepted";
        auto output = server.output();
        EXPECT_NE(output.find(std::string(variable) + " is the built-in development value"),
                  std::string::npos)
            << output;
        // The message must name all three variables, not only the one that was refused.
        for (const char* to_set :
             {"GASTROVIA_JWT_SECRET", "GASTROVIA_PUBLISHABLE_KEY", "GASTROVIA_SERVICE_KEY"}) {
            EXPECT_NE(output.find(to_set), std::string::npos) << to_set << " not named:\n"
                                                              << output;
        }
        EXPECT_FALSE(fs::exists(folder.path() / "data" / "keys.json"));
        EXPECT_FALSE(fs::exists(folder.path() / "data" / "pg")) << "started a database anyway";
    }
}

TEST(ListenBeyondLoopback, OnLoopbackTheDevelopmentKeysStillWork) {
    test_support::TempFolder folder;
    ScopedEnvironment environment(
        Variables{{"GASTROVIA_PUBLISHABLE_KEY", config::k_default_publishable_key}});
    test_support::ServerProcess server(folder.path() / "data", {"--port", "0"});
    auto address = server.wait_until_ready();
    ASSERT_TRUE(address.starts_with("http://127.0.0.1:")) << server.output();
    EXPECT_FALSE(fs::exists(folder.path() / "data" / "keys.json"));
    // The port is the text after the last colon of the announced address.
    auto answer = post("127.0.0.1", address.substr(address.rfind(':') + 1),
                       "/auth/v1/token?grant_type=password", config::k_default_publishable_key,
                       {{"email", "ninguem@restaurante.example"}, {"password", "errada-123"}});
    EXPECT_EQ(answer.status, 400u) << answer.body.dump();
    EXPECT_EQ(answer.body["code"], "invalid_credentials") << answer.body.dump();
}

} // namespace
