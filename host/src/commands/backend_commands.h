#pragma once

#include "command_dispatcher.h"
#include "commands/host_services.h"
#include "settings/backend_address.h"

#include <optional>
#include <string>

namespace gastrovia {

// Where the running program's server address came from: GASTROVIA_BACKEND_URL, the settings
// file, or the build (which means nobody has set one up on this machine yet).
enum class BackendSource { Environment, Settings, Build };

struct BackendChoice {
    std::string address;
    BackendSource source = BackendSource::Build;
    std::string publishable_key; // the saved server's own; empty: the build's
};

BackendChoice choose_backend(const std::optional<std::string>& environment,
                             const std::optional<SavedBackend>& saved, const std::string& built);

// The commands of the first-start page and the settings screen: read the address in use, check
// one the user typed (health and version), and save it once it checks out. A saved address
// applies from the next start.
void add_backend_commands(CommandDispatcher& table, const HostServices& services,
                          BackendChoice running);

} // namespace gastrovia
