#pragma once

#include "json.h"
#include "result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

// Why an address typed for the back-office server was not taken. The pages show their own
// text for each problem (in the user's language); `detail` says what happened underneath.
enum class BackendProblem { Invalid, Unreachable, NotGastrovia, Incompatible };

struct BackendCheck {
    std::string address; // normalised: "http://192.168.0.10:54321"
    std::optional<BackendProblem> problem;
    std::string detail; // the server's version when it answered, else what went wrong
    // The key the server writes into the pages it serves; empty when its pages carry none.
    std::string publishable_key;
};

// An address set up on this machine, with the publishable key its server published then (empty:
// the build's key holds).
struct SavedBackend {
    std::string address;
    std::string publishable_key;
};

// "192.168.0.10:54321" → "http://192.168.0.10:54321". Only http(s) addresses of a host with an
// optional port; no path, query, fragment or user name.
Result<std::string> normalise_backend_address(std::string_view typed);

// Asks the server's health endpoint (a few seconds at most) and compares its version's major
// number with this program's; a compatible server's start page gives its publishable key.
BackendCheck check_backend_address(std::string_view typed);

// The answer pages get: {address, ok, problem?, detail}.
Json backend_check_record(const BackendCheck& check);

// The address kept in `settings.json` of the data folder; nothing when none was saved yet.
std::optional<SavedBackend> saved_backend(const std::filesystem::path& data_folder);
Result<Done> save_backend(const std::filesystem::path& data_folder, const SavedBackend& backend);

} // namespace gastrovia
