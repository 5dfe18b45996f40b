#pragma once

#include "config/defaults.h"
#include "config/limits.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gastrovia::config {

// Requests the auth service takes per client address in five minutes, and
// mails it sends per e-mail address in an hour.
struct AuthRateLimits {
    unsigned sign_in = 30;
    // Wrong passwords for one e-mail address from one client address.
    unsigned sign_in_failures_per_email = 10;
    unsigned sign_up = 30;
    unsigned verify = 30;
    unsigned refresh = 150;
    unsigned code_requests = 30;
    unsigned mails_per_address = 10;
};

// Which secrets the environment gave; the others hold the development
// defaults until the server replaces them.
struct GivenKeys {
    bool jwt_secret = false;
    bool publishable_key = false;
    bool service_key = false;
};

// Everything the server is told at start: command-line options and the
// GASTROVIA_* environment. Secrets live only here and are never logged.
struct Settings {
    unsigned short port = k_default_port;
    // Loopback by default: the development keys are then safe to use.
    std::string listen_address = "127.0.0.1";
    std::filesystem::path data_dir;
    std::filesystem::path web_dir;
    std::filesystem::path db_dir;
    std::optional<std::string> database_url;
    std::string jwt_secret;
    std::string publishable_key;
    std::string service_key;
    GivenKeys given_keys;
    // Reverse proxies whose X-Forwarded-For and X-Forwarded-Proto are believed.
    std::vector<std::string> trusted_proxies;
    std::chrono::seconds access_token_lifetime{3600};
    bool autoconfirm = false;
    std::filesystem::path mail_dir;
    std::string smtp_url;
    std::string mail_from;
    std::string captcha_secret;
    std::string captcha_verify_url;
    AuthRateLimits auth_rate_limits;
    bool migrate_only = false;
    std::size_t database_pool_size = 10;
    std::filesystem::path storage_dir;
    Limits limits;
};

struct ShowHelp {};
struct UsageError {
    std::string message;
};
using ParseOutcome = std::variant<Settings, ShowHelp, UsageError>;

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

ParseOutcome parse_settings(const std::vector<std::string>& arguments,
                            const EnvironmentLookup& environment);

// The text of --help, with the development defaults people need to connect.
std::string help_text();

EnvironmentLookup process_environment();

} // namespace gastrovia::config
