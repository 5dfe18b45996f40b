#pragma once

#include "commands/backend_commands.h"
#include "startup/host_configuration.h"

#include <string>

namespace gastrovia {

// The server address: GASTROVIA_BACKEND_URL (so `./gastrovia run` can point the program at the
// server it started), else the one saved in the settings file, else `built`.
BackendChoice backend_choice(const HostServices& services, const std::string& built);

// Builds the window's configuration on a thread with an 8 MiB stack and waits for it; ends the
// process with "unable to create thread with 8MiB stack" when that thread can't be made.
HostConfiguration build_configuration_on_large_stack(EmbeddedSite site,
                                                     const DeploymentValues& values);

} // namespace gastrovia
