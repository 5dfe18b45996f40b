#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gastrovia {

// The environment variable naming the web view's profile folder (local storage, caches). The
// name is the one Windows' WebView2 reads; the Linux host honours it the same way.
inline constexpr const char* k_web_profile_variable = "WEBVIEW2_USER_DATA_FOLDER";

struct Environment {
    std::function<std::optional<std::string>(const char* name)> get;
    std::function<void(const char* name, const std::string& value)> set;
};

// This process's environment, as the web view reads it (one definition per platform).
Environment process_environment();

// Start-up step 1: when the variable is not set and the portable data folder is usable, keep
// the profile in "dados/webview" beside the program so a pen-drive install carries its
// sessions along. Failures are silent: the web view then uses its default location.
void prepare_web_profile(const Environment& environment,
                         const std::optional<std::filesystem::path>& program_folder);

} // namespace gastrovia
