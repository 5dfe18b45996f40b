/*
 * Combines the embedded site and the deployment values into the fixed start-up configuration,
 * including the content-security policy and the updater's manifest address.
 */
#include "startup/host_configuration.h"

#include "app_identity.h"
#include "site/content_security_policy.h"

namespace gastrovia {

HostConfiguration build_host_configuration(EmbeddedSite site, const DeploymentValues& values) {
    std::string base = values.backend_url;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return HostConfiguration{
        site,
        base,
        values.publishable_key,
        content_security_policy({values.backend_url, site.inline_script_digests}),
        UpdaterSettings{base + "/storage/v1/object/public/atualizacoes/latest.json",
                        values.update_public_key, values.platform_target,
                        std::string(app::k_version)},
    };
}

} // namespace gastrovia
