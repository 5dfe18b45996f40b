/*
 * Points the web view's profile at a folder inside the portable data folder, unless the variable
 * is already set.
 */
#include "startup/web_profile.h"

#include "data_folder.h"
#include "utf8_path.h"

namespace gastrovia {

void prepare_web_profile(const Environment& environment,
                         const std::optional<std::filesystem::path>& program_folder) {
    if (environment.get(k_web_profile_variable)) {
        return;
    }
    auto portable = probe_portable_folder(program_folder);
    if (!portable) {
        return;
    }
    std::error_code error;
    auto profile = *portable / "webview";
    // A folder that cannot be created leaves the variable unset rather than naming a path that
    // does not exist.
    std::filesystem::create_directories(profile, error);
    if (!error) {
        environment.set(k_web_profile_variable, utf8_of(profile));
    }
}

} // namespace gastrovia
