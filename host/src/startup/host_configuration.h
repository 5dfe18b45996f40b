#pragma once

#include "result.h"
#include "site/embedded_file.h"
#include "updater/updater.h"

#include <string>

namespace gastrovia {

// What the window needs, fixed once at start-up.
struct HostConfiguration {
    EmbeddedSite site;
    std::string backend_url;     // the server the pages talk to
    std::string publishable_key; // that server's own key; empty: the build's
    std::string content_security_policy;
    UpdaterSettings updater;
};

struct DeploymentValues {
    std::string backend_url;       // GASTROVIA_BACKEND_URL, the settings file, or the build value
    std::string publishable_key;   // saved with the address in the settings file, else empty
    std::string update_public_key; // build value
    std::string platform_target;   // "linux-x86_64"
};

HostConfiguration build_host_configuration(EmbeddedSite site, const DeploymentValues& values);

} // namespace gastrovia
