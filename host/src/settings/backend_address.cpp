/*
 * Checks and stores the server address the program talks to. A typed address is normalised to
 * scheme, host and optional port, then probed. Its health endpoint must return a JSON version with
 * this program's major number, and its start page is read for a publishable key. The address and
 * key live in settings.json, are read back through the same normaliser, and are rewritten with
 * other keys kept.
 */
#include "settings/backend_address.h"

#include "app_identity.h"
#include "file_io.h"
#include "http_client.h"
#include "updater/semantic_version.h"

#include <algorithm>
#include <cctype>

namespace gastrovia {
namespace {

// Each request of a check, the health one and the start page, gets this limit.
constexpr auto k_check_time_limit = std::chrono::seconds(5);
constexpr std::string_view k_settings_file = "settings.json";
constexpr std::string_view k_address_key = "backendUrl";
constexpr std::string_view k_key_key = "publishableKey";
// The key is the text between this marker and the next double quote.
constexpr std::string_view k_key_meta = R"(name="gastrovia-publishable-key" content=")";

std::string_view trimmed(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Bracketed hosts such as [::1] allow only hex digits, colons and dots inside; other hosts allow
// letters, digits, dots and hyphens, not starting with a dot or hyphen.
bool is_host_name(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
        });
    }
    return !host.empty() && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
           });
}

// Five digits at most keeps stoi within int before the range check; "00080" passes and is kept as
// typed.
bool is_port(std::string_view port) {
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return false;
    }
    int number = std::stoi(std::string(port));
    return number >= 1 && number <= 65535;
}

bool is_key(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

// A server other machines reach makes keys of its own, which this program's build cannot know;
// it writes its publishable key into every page it serves, so the key is read off its start
// page. Empty when the page carries none (the pages were not built there, or an older server);
// a failure when the page could not be read, since saving then would drop the server's key.
Result<std::string> published_key(const std::string& address) {
    auto page = http_get(address + "/", k_check_time_limit);
    if (!page) {
        return fail(page.error());
    }
    // Only server errors fail; a 4xx or other non-200 answer means no key.
    if (page->status >= 500) {
        return fail("HTTP " + std::to_string(page->status));
    }
    auto at = page->status == 200 ? page->body.find(k_key_meta) : std::string::npos;
    if (at == std::string::npos) {
        return std::string();
    }
    auto start = at + k_key_meta.size();
    auto end = page->body.find('"', start);
    // Without a closing quote the slice runs to the body's end, and the check below then gives no
    // key.
    std::string_view key = std::string_view(page->body).substr(start, end - start);
    return end != std::string::npos && is_key(key) ? std::string(key) : std::string();
}

BackendCheck problem(std::string address, BackendProblem kind, std::string detail) {
    return BackendCheck{std::move(address), kind, std::move(detail), {}};
}

std::string_view problem_name(BackendProblem kind) {
    switch (kind) {
    case BackendProblem::Invalid:
        return "invalid";
    case BackendProblem::Unreachable:
        return "unreachable";
    case BackendProblem::NotGastrovia:
        return "not_gastrovia";
    case BackendProblem::Incompatible:
        break;
    }
    return "incompatible";
}

Json read_settings(const std::filesystem::path& data_folder) {
    auto text = read_whole_file(data_folder / k_settings_file);
    // Parsing without exceptions turns bad JSON into a non-object, so it ends as an empty object,
    // like a missing file.
    Json settings = text ? Json::parse(*text, nullptr, false) : Json();
    return settings.is_object() ? settings : Json::object();
}

} // namespace

Result<std::string> normalise_backend_address(std::string_view typed) {
    std::string_view text = trimmed(typed);
    std::string scheme = "http";
    if (auto separator = text.find("://"); separator != std::string_view::npos) {
        scheme = std::string(text.substr(0, separator));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        text.remove_prefix(separator + 3);
    }
    if (!text.empty() && text.back() == '/') {
        text.remove_suffix(1);
    }
    const auto invalid = fail("\"" + std::string(trimmed(typed)) +
                              "\" não é um endereço de servidor (exemplo: 192.168.0.10:54321).");
    // A path, query, fragment, user part or inner space makes the address invalid; none of them is
    // stripped.
    if ((scheme != "http" && scheme != "https") ||
        text.find_first_of("/?#@ ") != std::string_view::npos) {
        return invalid;
    }
    std::string_view host = text;
    std::string_view port;
    auto colon = text.rfind(':');
    // A colon splits off the port only if no ']' follows it: [::1]:8080 splits after the bracket,
    // while [::1] keeps its colons.
    if (colon != std::string_view::npos && text.find(']', colon) == std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (!is_port(port)) {
            return invalid;
        }
    }
    if (!is_host_name(host)) {
        return invalid;
    }
    std::string address = scheme + "://" + std::string(host);
    return port.empty() ? address : address + ":" + std::string(port);
}

BackendCheck check_backend_address(std::string_view typed) {
    auto address = normalise_backend_address(typed);
    if (!address) {
        return problem(std::string(trimmed(typed)), BackendProblem::Invalid, address.error());
    }
    auto answer = http_get(*address + "/auth/v1/health", k_check_time_limit);
    if (!answer) {
        return problem(*address, BackendProblem::Unreachable, answer.error());
    }
    // A body that is not JSON becomes a non-object, so it counts as having no version.
    Json health = Json::parse(answer->body, nullptr, false);
    auto version = health.is_object() && health.contains("version") && health["version"].is_string()
                       ? SemanticVersion::parse(health["version"].get<std::string>())
                       : std::nullopt;
    // The detail is only the status, so a 200 without a usable version reads as "HTTP 200".
    if (answer->status != 200 || !version) {
        return problem(*address, BackendProblem::NotGastrovia,
                       "HTTP " + std::to_string(answer->status));
    }
    auto ours = SemanticVersion::parse(app::k_version);
    std::string served = health["version"].get<std::string>();
    // Only major numbers must match: served 2.4.0 passes against ours 2.1.3, but 3.0.0 does not.
    if (!ours || ours->major != version->major) {
        return problem(*address, BackendProblem::Incompatible, served);
    }
    auto key = published_key(*address);
    if (!key) {
        return problem(*address, BackendProblem::Unreachable, key.error());
    }
    // On success the detail holds the served version, and the key may be empty.
    return BackendCheck{*address, std::nullopt, served, *key};
}

Json backend_check_record(const BackendCheck& check) {
    Json record = {{"address", check.address}, {"ok", !check.problem}, {"detail", check.detail}};
    if (check.problem) {
        record["problem"] = std::string(problem_name(*check.problem));
    }
    return record;
}

// A hand-edited address that fails normalisation reads as no saved backend; a malformed key reads
// as empty.
std::optional<SavedBackend> saved_backend(const std::filesystem::path& data_folder) {
    Json settings = read_settings(data_folder);
    auto found = settings.find(k_address_key);
    if (found == settings.end() || !found->is_string()) {
        return std::nullopt;
    }
    auto address = normalise_backend_address(found->get<std::string>());
    if (!address) {
        return std::nullopt;
    }
    auto key = settings.find(k_key_key);
    bool has_key = key != settings.end() && key->is_string() && is_key(key->get<std::string>());
    return SavedBackend{*address, has_key ? key->get<std::string>() : std::string()};
}

Result<Done> save_backend(const std::filesystem::path& data_folder, const SavedBackend& backend) {
    // Other keys a later version may keep in the file stay as they are.
    Json settings = read_settings(data_folder);
    settings[std::string(k_address_key)] = backend.address;
    // An empty key removes the entry, which saved_backend reads back as an empty key.
    if (backend.publishable_key.empty()) {
        settings.erase(std::string(k_key_key));
    } else {
        settings[std::string(k_key_key)] = backend.publishable_key;
    }
    // Unlike the printer file, this file ends with a line feed.
    return write_whole_file(data_folder / k_settings_file, settings.dump(2) + "\n");
}

} // namespace gastrovia
