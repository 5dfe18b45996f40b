#include "startup/web_profile.h"

#include "data_folder.h"

#include <cstdlib>

namespace gastrovia {

Environment process_environment() {
    return Environment{
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        [](const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); },
    };
}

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
    std::filesystem::create_directories(profile, error);
    if (!error) {
        environment.set(k_web_profile_variable, profile.string());
    }
}

} // namespace gastrovia
