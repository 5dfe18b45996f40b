/*
 * Tests parse_settings, which builds Settings from command-line arguments and an environment
 * lookup. It returns Settings, a UsageError carrying a message, or ShowHelp for --help.
 * environment_of stands in for the process environment with a fixed map, so each test controls
 * exactly what is set. The tests cover folders derived from HOME or XDG_DATA_HOME, overrides from
 * options and GASTROVIA_ variables, range checks and their exact messages, and connection_cap.
 */
#include "config/defaults.h"
#include "config/settings.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace gastrovia::config;

// Returns a lookup over a copy of the map that answers nullopt for any name not in it, the same as
// an unset variable.
EnvironmentLookup environment_of(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    };
}

TEST(Settings, DefaultsGiveARunnableDevelopmentServer) {
    // With only HOME set, data goes to HOME/.local/share/gastrovia/server, and mail and storage
    // are subfolders of it.
    auto outcome = parse_settings({}, environment_of({{"HOME", "/home/ana"}}));
    // std::get throws if parsing returned an error, so bad defaults fail the test here.
    const auto& settings = std::get<Settings>(outcome);
    EXPECT_EQ(settings.port, 54321);
    EXPECT_EQ(settings.data_dir, "/home/ana/.local/share/gastrovia/server");
    EXPECT_EQ(settings.mail_dir, "/home/ana/.local/share/gastrovia/server/mail");
    // With no key given, the built-in development publishable key is used; it is 46 characters
    // long.
    EXPECT_EQ(settings.publishable_key.size(), 46u);
    EXPECT_EQ(settings.publishable_key, k_default_publishable_key);
    // No database URL and no autoconfirm unless they are set.
    EXPECT_FALSE(settings.database_url);
    EXPECT_FALSE(settings.autoconfirm);
    EXPECT_EQ(settings.database_pool_size, 10u);
    EXPECT_EQ(settings.storage_dir, "/home/ana/.local/share/gastrovia/server/storage");
}

TEST(Settings, PoolSizeAndStorageFolderComeFromTheEnvironment) {
    // Pool size 4 replaces the default of 10, and the storage folder no longer follows the data
    // folder.
    auto outcome = parse_settings({}, environment_of({{"GASTROVIA_DB_POOL_SIZE", "4"},
                                                      {"GASTROVIA_STORAGE_DIR", "/srv/files"}}));
    const auto& settings = std::get<Settings>(outcome);
    EXPECT_EQ(settings.database_pool_size, 4u);
    EXPECT_EQ(settings.storage_dir, "/srv/files");
}

TEST(Settings, OptionsAndEnvironmentOverrideDefaults) {
    auto outcome = parse_settings({"--port", "0", "--data", "/tmp/g1", "--web", "/srv/web"},
                                  environment_of({{"XDG_DATA_HOME", "/xdg"},
                                                  {"GASTROVIA_DATABASE_URL", "postgresql:///store"},
                                                  {"GASTROVIA_AUTOCONFIRM", "1"},
                                                  {"GASTROVIA_JWT_SECRET", std::string(40, 's')}}));
    const auto& settings = std::get<Settings>(outcome);
    // Port 0 lies inside the accepted 0..65535, and --data wins over XDG_DATA_HOME, which is also
    // set here.
    EXPECT_EQ(settings.port, 0);
    EXPECT_EQ(settings.data_dir, "/tmp/g1");
    EXPECT_EQ(settings.web_dir, "/srv/web");
    EXPECT_EQ(settings.database_url, "postgresql:///store");
    EXPECT_TRUE(settings.autoconfirm);
    EXPECT_EQ(settings.jwt_secret, std::string(40, 's'));
    // Without --data, XDG_DATA_HOME takes the place of HOME/.local/share, giving
    // /xdg/gastrovia/server.
    EXPECT_EQ(std::get<Settings>(parse_settings({}, environment_of({{"XDG_DATA_HOME", "/xdg"}})))
                  .data_dir,
              "/xdg/gastrovia/server");
}

TEST(Settings, ListenAddressProxiesAndWhichKeysTheEnvironmentGave) {
    auto defaults = std::get<Settings>(parse_settings({}, environment_of({})));
    // By default the server listens on the loopback address only and trusts no proxies.
    EXPECT_EQ(defaults.listen_address, "127.0.0.1");
    EXPECT_TRUE(defaults.trusted_proxies.empty());
    EXPECT_FALSE(defaults.given_keys.jwt_secret || defaults.given_keys.publishable_key ||
                 defaults.given_keys.service_key);

    auto settings = std::get<Settings>(
        parse_settings({"--listen", "0.0.0.0"},
                       environment_of({{"GASTROVIA_TRUSTED_PROXIES", " 10.0.0.2,::1 ,"},
                                       {"GASTROVIA_PUBLISHABLE_KEY", k_default_publishable_key},
                                       {"GASTROVIA_SERVICE_KEY", ""}})));
    EXPECT_EQ(settings.listen_address, "0.0.0.0");
    // Spaces around entries and the trailing comma are dropped from the proxy list.
    EXPECT_EQ(settings.trusted_proxies, (std::vector<std::string>{"10.0.0.2", "::1"}));
    // Given, even though it is the development key: that is what gets refused.
    EXPECT_TRUE(settings.given_keys.publishable_key);
    EXPECT_FALSE(settings.given_keys.service_key) << "an empty variable gives nothing";
    // jwt_secret was not set in this environment, so it is not marked as given.
    EXPECT_FALSE(settings.given_keys.jwt_secret);
}

TEST(Settings, AuthSettingsComeFromTheEnvironment) {
    auto defaults = std::get<Settings>(parse_settings({}, environment_of({})));
    // Defaults: access tokens last one hour, with limits of 30 sign-ins, 150 refreshes and 10
    // mails per address.
    EXPECT_EQ(defaults.access_token_lifetime, std::chrono::seconds(3600));
    EXPECT_EQ(defaults.auth_rate_limits.sign_in, 30u);
    EXPECT_EQ(defaults.auth_rate_limits.refresh, 150u);
    EXPECT_EQ(defaults.auth_rate_limits.mails_per_address, 10u);
    EXPECT_TRUE(defaults.captcha_secret.empty());
    EXPECT_FALSE(defaults.mail_from.empty());

    auto outcome = parse_settings(
        {}, environment_of({{"GASTROVIA_JWT_EXPIRY", "900"},
                            {"GASTROVIA_RATE_LIMIT_SIGN_IN", "3"},
                            {"GASTROVIA_RATE_LIMIT_MAILS_PER_ADDRESS", "1"},
                            {"GASTROVIA_CAPTCHA_SECRET", "captcha-secret"},
                            {"GASTROVIA_CAPTCHA_VERIFY_URL", "http://127.0.0.1:9/verify"},
                            {"GASTROVIA_MAIL_FROM", "Loja <loja@example.com>"}}));
    const auto& settings = std::get<Settings>(outcome);
    EXPECT_EQ(settings.access_token_lifetime, std::chrono::seconds(900));
    EXPECT_EQ(settings.auth_rate_limits.sign_in, 3u);
    // Limits not named keep their defaults: sign_up stays at 30 while sign_in becomes 3.
    EXPECT_EQ(settings.auth_rate_limits.sign_up, 30u);
    EXPECT_EQ(settings.auth_rate_limits.mails_per_address, 1u);
    EXPECT_EQ(settings.captcha_secret, "captcha-secret");
    EXPECT_EQ(settings.captcha_verify_url, "http://127.0.0.1:9/verify");
    EXPECT_EQ(settings.mail_from, "Loja <loja@example.com>");
}

TEST(Settings, LimitsHaveSafeDefaultsAndComeFromTheEnvironment) {
    auto defaults = std::get<Settings>(parse_settings({}, environment_of({}))).limits;
    // Defaults: a 3000 ms statement timeout for anon, 8000 ms for signed-in callers, and a 10 s
    // head timeout.
    EXPECT_EQ(defaults.anon_statement_timeout, std::chrono::milliseconds(3000));
    EXPECT_EQ(defaults.signed_in_statement_timeout, std::chrono::milliseconds(8000));
    EXPECT_EQ(defaults.head_timeout, std::chrono::seconds(10));

    auto limits =
        std::get<Settings>(parse_settings({}, environment_of({
                                                  {"GASTROVIA_STATEMENT_TIMEOUT_ANON", "1500"},
                                                  {"GASTROVIA_STATEMENT_TIMEOUT", "20000"},
                                                  {"GASTROVIA_MAX_CONNECTIONS", "500"},
                                              })))
            .limits;
    EXPECT_EQ(limits.anon_statement_timeout, std::chrono::milliseconds(1500));
    // GASTROVIA_STATEMENT_TIMEOUT, with no suffix, sets the signed-in timeout; both timeouts are
    // read in milliseconds.
    EXPECT_EQ(limits.signed_in_statement_timeout, std::chrono::milliseconds(20000));
    EXPECT_EQ(limits.max_connections, 500u);
}

TEST(Settings, ConnectionsStayBelowTheDescriptorLimit) {
    Limits limits;
    // With default limits, 1,048,576 and 20,000 descriptors both give 16,000; 10,000 gives 9,000
    // and 1,024 gives 512, so in each case the cap stays below the descriptor count.
    EXPECT_EQ(connection_cap(limits, 1'048'576), 16'000u);
    EXPECT_EQ(connection_cap(limits, 20'000), 16'000u);
    EXPECT_EQ(connection_cap(limits, 10'000), 9'000u);
    EXPECT_EQ(connection_cap(limits, 1'024), 512u);
}

TEST(Settings, BadInputIsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        const char* reason;
    };
    // Each message names the option or variable, its accepted range and the exact rejected text.
    // The cases: a port above 65535 or with letters, --data with no value, an unknown option, a
    // JWT secret under 32 characters, an expiry under 300, a zero refresh limit, a pool size of 0
    // or not a number, an anon timeout under 100, non-numeric max connections, a host name for
    // --listen, and a CIDR range among the proxies.
    const Case cases[] = {
        {{"--port", "70000"}, {}, "--port takes a number from 0 to 65535, not '70000'"},
        {{"--port", "80a"}, {}, "--port takes a number from 0 to 65535, not '80a'"},
        {{"--data"}, {}, "--data needs a value"},
        {{"--verbose"}, {}, "unknown option '--verbose'"},
        {{},
         {{"GASTROVIA_JWT_SECRET", "short"}},
         "GASTROVIA_JWT_SECRET must be at least 32 characters long"},
        {{},
         {{"GASTROVIA_JWT_EXPIRY", "60"}},
         "GASTROVIA_JWT_EXPIRY takes a number from 300 to 604800, not '60'"},
        {{},
         {{"GASTROVIA_RATE_LIMIT_REFRESH", "0"}},
         "GASTROVIA_RATE_LIMIT_REFRESH takes a number from 1 to 1000000, not '0'"},
        {{},
         {{"GASTROVIA_DB_POOL_SIZE", "0"}},
         "GASTROVIA_DB_POOL_SIZE takes a number from 1 to 500, not '0'"},
        {{},
         {{"GASTROVIA_DB_POOL_SIZE", "ten"}},
         "GASTROVIA_DB_POOL_SIZE takes a number from 1 to 500, not 'ten'"},
        {{},
         {{"GASTROVIA_STATEMENT_TIMEOUT_ANON", "50"}},
         "GASTROVIA_STATEMENT_TIMEOUT_ANON takes a number from 100 to 3600000, not '50'"},
        {{},
         {{"GASTROVIA_MAX_CONNECTIONS", "lots"}},
         "GASTROVIA_MAX_CONNECTIONS takes a number from 16 to 1000000, not 'lots'"},
        {{"--listen", "restaurante.local"},
         {},
         "--listen takes an IP address such as 127.0.0.1 or 0.0.0.0, not 'restaurante.local'"},
        {{},
         {{"GASTROVIA_TRUSTED_PROXIES", "127.0.0.1, 10.0.0.0/8"}},
         "GASTROVIA_TRUSTED_PROXIES takes IP addresses separated by commas, not '10.0.0.0/8'"},
    };
    for (const auto& c : cases) {
        auto outcome = parse_settings(c.arguments, environment_of(c.environment));
        // ASSERT stops this case before std::get, which would throw if the outcome held Settings.
        ASSERT_TRUE(std::holds_alternative<UsageError>(outcome)) << c.reason;
        EXPECT_EQ(std::get<UsageError>(outcome).message, c.reason);
    }
    // --help is reported as ShowHelp, not as a usage error.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parse_settings({"--help"}, environment_of({}))));
}

} // namespace
