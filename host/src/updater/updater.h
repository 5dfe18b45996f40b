#pragma once

#include "http_client.h"
#include "json.h"
#include "result.h"
#include "updater/update_installer.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace gastrovia {

struct UpdaterSettings {
    std::string endpoint;        // address of the release manifest
    std::string public_key;      // minisign public key (base64); empty disables installing
    std::string target;          // platform key in the manifest, "linux-x86_64"
    std::string current_version; // the running version
};

// Finds, downloads, verifies and installs new versions. check() and download_and_install()
// block; the window runs them on background threads.
class Updater {
public:
    Updater(UpdaterSettings settings, UpdateInstaller& installer);

    // The offer {rid, currentVersion, version, date, body, rawJson} when the manifest names a
    // newer version for this platform, or null.
    Result<Json> check();

    // Events: {"event":"Started","data":{"contentLength":n|null}}, {"event":"Progress",
    // "data":{"chunkLength":n}}, {"event":"Finished"}. Nothing is installed unless the
    // signature verifies.
    Result<Done> download_and_install(std::uint64_t rid,
                                      const std::function<void(const Json&)>& on_event);

private:
    struct Offer {
        std::string url;
        std::string signature;
    };

    UpdaterSettings m_settings;
    UpdateInstaller& m_installer;
    std::mutex m_lock;
    std::map<std::uint64_t, Offer> m_offers;
    std::uint64_t m_next_rid = 1;
};

} // namespace gastrovia
