/*
 * Turns the command-line arguments and an environment lookup into one ParseOutcome: a filled
 * Settings, a request for help, or a UsageError naming the first bad input. parse_settings starts
 * from built-in defaults, applies the options left to right, then reads the GASTROVIA_* variables
 * through small helpers that leave a field untouched when its variable is unset or empty. Every
 * reader reports failure as a returned UsageError rather than an exception, and parse_settings
 * returns the first one it meets, dropping the half-filled Settings. help_text describes the same
 * options and variables, and process_environment supplies the lookup from the real process
 * environment.
 */
#include "config/settings.h"

#include "config/defaults.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <cstdlib>

#ifndef GASTROVIA_SOURCE_DIR
#error "GASTROVIA_SOURCE_DIR must name the repository, for the default page and database folders"
#endif

namespace gastrovia::config {
namespace fs = std::filesystem;
namespace {

// Prefers a non-empty XDG_DATA_HOME, then HOME, then the working directory; for example
// HOME=/home/u with XDG_DATA_HOME unset gives /home/u/.local/share/gastrovia/server. An empty
// variable counts as unset.
fs::path default_data_dir(const EnvironmentLookup& environment) {
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        return fs::path(*xdg) / "gastrovia" / "server";
    }
    auto home = environment("HOME");
    return fs::path(home && !home->empty() ? *home : ".") / ".local" / "share" / "gastrovia" /
           "server";
}

// Accepts only plain decimal digits that fill the whole text: from_chars on an unsigned type
// rejects a sign or leading space, the end check rejects trailing text such as "80x", and "70000"
// parses but exceeds 65535, so each gives nullopt.
std::optional<unsigned short> parse_port(const std::string& text) {
    unsigned int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > 65535) {
        return std::nullopt;
    }
    return static_cast<unsigned short>(value);
}

// Unset and empty variables both yield the fallback, so an exported but blank variable cannot
// replace a default with nothing.
std::string value_or(const EnvironmentLookup& environment, const char* name, const char* fallback) {
    auto value = environment(name);
    return value && !value->empty() ? *value : fallback;
}

// A whole number in [minimum, maximum] from the environment, or a usage error.
std::optional<UsageError> read_count(const EnvironmentLookup& environment, const char* name,
                                     unsigned minimum, unsigned maximum, unsigned& target) {
    // An unset or empty variable is not an error; target keeps whatever the caller put there,
    // which is how defaults survive.
    auto text = environment(name);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // Same whole-text rule as parse_port; a number too large for unsigned makes from_chars fail,
    // and with the range 1 to 1,000,000 both "0" and "2000000" parse but fail the bounds, all
    // giving the same message.
    if (error != std::errc{} || end != text->data() + text->size() || value < minimum ||
        value > maximum) {
        return UsageError{std::string(name) + " takes a number from " + std::to_string(minimum) +
                          " to " + std::to_string(maximum) + ", not '" + *text + "'"};
    }
    // Written only after every check passed, so a rejected value never reaches the field.
    target = value;
    return std::nullopt;
}

std::optional<UsageError> read_auth_settings(const EnvironmentLookup& environment,
                                             Settings& settings) {
    // Seeded from the current lifetime because read_count leaves its target alone when the
    // variable is unset, which keeps the default; the accepted range is 300 to 604800 seconds,
    // that is five minutes to seven days.
    unsigned expiry = static_cast<unsigned>(settings.access_token_lifetime.count());
    if (auto error = read_count(environment, "GASTROVIA_JWT_EXPIRY", 300, 604800, expiry)) {
        return error;
    }
    settings.access_token_lifetime = std::chrono::seconds(expiry);
    auto& limits = settings.auth_rate_limits;
    // Pairs each variable with the field it fills, so one loop checks all seven counts against the
    // same 1 to 1,000,000 range; the first bad one ends the read with the fields before it already
    // written.
    const std::pair<const char*, unsigned*> counts[] = {
        {"GASTROVIA_RATE_LIMIT_SIGN_IN", &limits.sign_in},
        {"GASTROVIA_RATE_LIMIT_SIGN_IN_FAILURES", &limits.sign_in_failures_per_email},
        {"GASTROVIA_RATE_LIMIT_SIGN_UP", &limits.sign_up},
        {"GASTROVIA_RATE_LIMIT_VERIFY", &limits.verify},
        {"GASTROVIA_RATE_LIMIT_REFRESH", &limits.refresh},
        {"GASTROVIA_RATE_LIMIT_CODE_REQUESTS", &limits.code_requests},
        {"GASTROVIA_RATE_LIMIT_MAILS_PER_ADDRESS", &limits.mails_per_address},
    };
    for (const auto& [name, target] : counts) {
        if (auto error = read_count(environment, name, 1, 1'000'000, *target)) {
            return error;
        }
    }
    // Unlike the counts, these three strings take any non-empty value without further checks.
    settings.mail_from =
        value_or(environment, "GASTROVIA_MAIL_FROM", "Gastrovia <nao-responda@gastrovia.local>");
    settings.captcha_secret = value_or(environment, "GASTROVIA_CAPTCHA_SECRET", "");
    settings.captcha_verify_url = value_or(environment, "GASTROVIA_CAPTCHA_VERIFY_URL", "");
    return std::nullopt;
}

// A comma-separated list of IP addresses, each checked and written the one
// way it is compared later.
std::optional<UsageError> read_addresses(const EnvironmentLookup& environment, const char* name,
                                         std::vector<std::string>& target) {
    // Unset leaves target as it is; a set but empty variable runs the loop once with an empty item
    // and adds nothing.
    auto text = environment(name);
    if (!text) {
        return std::nullopt;
    }
    std::size_t start = 0;
    // Uses <= so the text after the last comma is read too: for "a, b" (size 4) the items are "a"
    // (end 1) and " b" (end clamped from npos to 4), then start becomes 5 and the loop ends; a
    // trailing comma yields one more empty item, which is skipped.
    while (start <= text->size()) {
        auto end = std::min(text->find(',', start), text->size());
        auto item = text->substr(start, end - start);
        // Trims spaces and tabs at both ends; an all-blank item becomes empty because
        // find_first_not_of returns npos and erase(0, npos) removes everything, after which npos +
        // 1 wraps to 0 and the second erase does nothing.
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) {
            boost::system::error_code error;
            auto address = boost::asio::ip::make_address(item, error);
            if (error) {
                return UsageError{std::string(name) +
                                  " takes IP addresses separated by commas, not '" + item + "'"};
            }
            // Stores the text Boost writes back for the parsed address rather than the typed text,
            // so later comparisons see one spelling of each address.
            target.push_back(address.to_string());
        }
        // Steps past the comma; after the last item this exceeds the size and stops the loop.
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

ParseOutcome parse_settings(const std::vector<std::string>& arguments,
                            const EnvironmentLookup& environment) {
    // Fields not set below keep the defaults from the Settings declaration.
    Settings settings;
    settings.port = k_default_port;
    settings.data_dir = default_data_dir(environment);
    settings.web_dir = fs::path(GASTROVIA_SOURCE_DIR) / "web" / "dist";
    settings.db_dir = fs::path(GASTROVIA_SOURCE_DIR) / "db";

    // Options are handled left to right, so a repeated option keeps its last value and only the
    // first bad option is reported; "--bogus --help" is a usage error while "--help --bogus" shows
    // help.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& option = arguments[i];
        if (option == "--help" || option == "-h") {
            return ShowHelp{};
        }
        if (option == "--migrate-only") {
            settings.migrate_only = true;
            continue;
        }
        if (option != "--port" && option != "--data" && option != "--web" && option != "--db" &&
            option != "--listen") {
            return UsageError{"unknown option '" + option + "'"};
        }
        // The next argument is taken as the value whatever it looks like, so "--data --port" sets
        // data_dir to "--port"; only a missing or empty value is refused.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            return UsageError{option + " needs a value"};
        }
        // The pre-increment consumes the value, so the loop's own ++i moves on to the next option.
        const auto& value = arguments[++i];
        if (option == "--port") {
            auto port = parse_port(value);
            if (!port) {
                return UsageError{"--port takes a number from 0 to 65535, not '" + value + "'"};
            }
            settings.port = *port;
        } else if (option == "--listen") {
            boost::system::error_code error;
            auto address = boost::asio::ip::make_address(value, error);
            if (error) {
                return UsageError{
                    "--listen takes an IP address such as 127.0.0.1 or 0.0.0.0, not '" + value +
                    "'"};
            }
            // Stores Boost's text form of the parsed address, the same way read_addresses writes
            // the proxies.
            settings.listen_address = address.to_string();
        } else if (option == "--data") {
            settings.data_dir = value;
        } else if (option == "--web") {
            settings.web_dir = value;
        } else {
            // Only --db remains after the earlier check of the option names.
            settings.db_dir = value;
        }
    }

    // The environment is read after the options so that --data is already applied when mail_dir
    // and storage_dir default to folders under data_dir. An empty URL leaves database_url unset.
    if (auto url = environment("GASTROVIA_DATABASE_URL"); url && !url->empty()) {
        settings.database_url = *url;
    }
    auto given = [&](const char* name) {
        auto value = environment(name);
        return value && !value->empty();
    };
    // Recorded before the fallbacks below fill the keys in, since afterwards a given key and a
    // default can no longer be told apart.
    settings.given_keys = {given("GASTROVIA_JWT_SECRET"), given("GASTROVIA_PUBLISHABLE_KEY"),
                           given("GASTROVIA_SERVICE_KEY")};
    settings.jwt_secret = value_or(environment, "GASTROVIA_JWT_SECRET", k_default_jwt_secret);
    // Checked after the fallback, so the rule covers the default as well as a given secret.
    if (settings.jwt_secret.size() < 32) {
        return UsageError{"GASTROVIA_JWT_SECRET must be at least 32 characters long"};
    }
    settings.publishable_key =
        value_or(environment, "GASTROVIA_PUBLISHABLE_KEY", k_default_publishable_key);
    settings.service_key = value_or(environment, "GASTROVIA_SERVICE_KEY", k_default_service_key);
    if (auto proxies =
            read_addresses(environment, "GASTROVIA_TRUSTED_PROXIES", settings.trusted_proxies)) {
        return *proxies;
    }
    // Only the exact text "1" turns this on; "true" or "yes" leave it off.
    settings.autoconfirm = value_or(environment, "GASTROVIA_AUTOCONFIRM", "0") == "1";
    settings.mail_dir = value_or(environment, "GASTROVIA_MAIL_DIR", "");
    if (settings.mail_dir.empty()) {
        settings.mail_dir = settings.data_dir / "mail";
    }
    settings.smtp_url = value_or(environment, "GASTROVIA_SMTP_URL", "");
    // Any error from the auth readers is returned unchanged and the partly filled Settings is
    // dropped.
    if (auto error = read_auth_settings(environment, settings)) {
        return *error;
    }
    // read_limits fills settings.limits; what it returns on failure is wrapped into a UsageError.
    if (auto error = read_limits(environment, settings.limits)) {
        return UsageError{*error};
    }
    // Reuses parse_port for its digits-only parsing and 0 to 65535 range, then narrows it: "0" and
    // "501" are rejected, "20" gives 20 connections.
    if (auto size = environment("GASTROVIA_DB_POOL_SIZE"); size && !size->empty()) {
        auto parsed = parse_port(*size);
        if (!parsed || *parsed == 0 || *parsed > 500) {
            return UsageError{"GASTROVIA_DB_POOL_SIZE takes a number from 1 to 500, not '" + *size +
                              "'"};
        }
        settings.database_pool_size = *parsed;
    }
    settings.storage_dir = value_or(environment, "GASTROVIA_STORAGE_DIR", "");
    if (settings.storage_dir.empty()) {
        settings.storage_dir = settings.data_dir / "storage";
    }
    return settings;
}

// The first literal is made a std::string so the following + chain appends to a string instead of
// adding pointers; the defaults shown come from the same constants parse_settings falls back to.
std::string help_text() {
    return std::string(
               "usage: gastrovia-server [--port PORT] [--listen ADDRESS] [--data DIR] [--web DIR] "
               "[--db DIR] [--migrate-only]\n"
               "\n"
               "Serves the Gastrovia backend (auth, REST, functions, realtime, storage) and the\n"
               "built pages on ADDRESS:PORT, over a private PostgreSQL cluster kept in DIR/pg,\n"
               "or over GASTROVIA_DATABASE_URL when that is set.\n"
               "\n"
               "  --port PORT     port to listen on (default ") +
           std::to_string(k_default_port) +
           "; 0 picks a free one)\n"
           "  --listen ADDRESS  address to listen on (default 127.0.0.1, this machine only;\n"
           "                  0.0.0.0 for every network). Beyond this machine the\n"
           "                  development keys below are refused: the server makes its\n"
           "                  own in DIR/keys.json unless the environment sets them\n"
           "  --data DIR      data folder (default $XDG_DATA_HOME/gastrovia/server,\n"
           "                  else ~/.local/share/gastrovia/server)\n"
           "  --web DIR       built pages to serve (default web/dist of the source tree)\n"
           "  --db DIR        folder with platform/ and migrations/ (default db/)\n"
           "  --migrate-only  bring the database up to date and exit\n"
           "\n"
           "Environment (development defaults in brackets, used only on 127.0.0.1):\n"
           "  GASTROVIA_DATABASE_URL     external PostgreSQL 15+ instead of the private one\n"
           "  GASTROVIA_JWT_SECRET       [" +
           k_default_jwt_secret +
           "]\n"
           "  GASTROVIA_PUBLISHABLE_KEY  [" +
           k_default_publishable_key +
           "]\n"
           "  GASTROVIA_SERVICE_KEY      [" +
           k_default_service_key +
           "]\n"
           "  GASTROVIA_AUTOCONFIRM      1: sign-up answers a session, no e-mail code [0]\n"
           "  GASTROVIA_MAIL_DIR         outgoing mail as .eml files when no SMTP [DIR/mail]\n"
           "  GASTROVIA_SMTP_URL         smtp://host:port to send mail through\n"
           "  GASTROVIA_MAIL_FROM        sender of account mail [Gastrovia <nao-responda@...>]\n"
           "  GASTROVIA_JWT_EXPIRY       access token lifetime in seconds [3600]\n"
           "  GASTROVIA_CAPTCHA_SECRET   with GASTROVIA_CAPTCHA_VERIFY_URL: check captcha tokens\n"
           "  GASTROVIA_CAPTCHA_VERIFY_URL  the captcha service's verification address\n"
           "  GASTROVIA_RATE_LIMIT_{SIGN_IN,SIGN_UP,VERIFY,REFRESH,CODE_REQUESTS}\n"
           "                             auth requests per client address in 5 minutes\n"
           "                             [30,30,30,150,30]\n"
           "  GASTROVIA_RATE_LIMIT_SIGN_IN_FAILURES  wrong passwords for one e-mail address\n"
           "                             from one client address in 5 minutes [10]\n"
           "  GASTROVIA_RATE_LIMIT_MAILS_PER_ADDRESS  code mails per e-mail address an hour [10]\n"
           "  GASTROVIA_TRUSTED_PROXIES  addresses of reverse proxies (comma-separated) whose\n"
           "                             X-Forwarded-For names the client's address\n"
           "  GASTROVIA_DB_POOL_SIZE     database connections shared by all requests [10]\n"
           "  GASTROVIA_STORAGE_DIR      public files, one folder per bucket [DIR/storage]\n"
           "  GASTROVIA_STATEMENT_TIMEOUT_ANON  ms a request without sign-in may run [3000]\n"
           "  GASTROVIA_STATEMENT_TIMEOUT       ms any other request may run [8000]\n"
           "  GASTROVIA_MAX_CONNECTIONS  open client connections, kept below the\n"
           "                             descriptor limit [16000]\n";
}

// Each call reads the variable at that moment with getenv and copies it; an unset variable gives
// nullopt and a set but empty one an empty string, which the readers above treat as unset.
EnvironmentLookup process_environment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

} // namespace gastrovia::config
