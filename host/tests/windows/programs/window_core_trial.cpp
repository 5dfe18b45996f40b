// Runs the parts of the window that need no web view, the way the WebView2 window uses them:
// the Wine tests check them on Windows' own APIs.
//
// usage: gastrovia-window-core-trial serve ADDRESS
//          prints {status, contentType, policy, body} of the fixture page ADDRESS asks for
//        gastrovia-window-core-trial profile [PRESET]
//          runs the web view profile step (after setting WEBVIEW2_USER_DATA_FOLDER to PRESET,
//          when given) and prints the variable as WebView2 will read it, or null

#include "json.h"
#include "site/site_address.h"
#include "site/site_server.h"
#include "startup/web_profile.h"
#include "windows_data_folder_roots.h"
#include "windows_text.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

// shellapi.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace gastrovia {
EmbeddedSite fixture_site();
} // namespace gastrovia

namespace {

using namespace gastrovia;

int serve(const std::string& address) {
    SiteServer server(fixture_site(), "policy-for-test");
    auto path = site_path_of(address, k_site_origin);
    if (!path) {
        std::cout << "null\n";
        return 0;
    }
    SiteResponse page = server.serve(*path);
    std::cout << Json{{"status", page.status},
                      {"contentType", page.content_type},
                      {"policy", page.content_security_policy},
                      {"body", page.body}}
                     .dump()
              << '\n';
    return 0;
}

int profile(const std::optional<std::string>& preset) {
    Environment environment = process_environment();
    if (preset) {
        environment.set(k_web_profile_variable, *preset);
    }
    prepare_web_profile(environment, windows_data_folder_roots().program_folder);
    // Read back from the Win32 block, where WebView2 looks.
    wchar_t value[MAX_PATH] = {};
    DWORD length =
        GetEnvironmentVariableW(to_wide(k_web_profile_variable).c_str(), value, MAX_PATH);
    std::cout << (length == 0 ? Json(nullptr) : Json(to_utf8(value))).dump() << '\n';
    return 0;
}

} // namespace

int main() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int index = 1; wide != nullptr && index < count; ++index) {
        arguments.push_back(to_utf8(wide[index]));
    }
    LocalFree(wide);
    if (arguments.size() == 2 && arguments[0] == "serve") {
        return serve(arguments[1]);
    }
    if (!arguments.empty() && arguments.size() <= 2 && arguments[0] == "profile") {
        return profile(arguments.size() == 2 ? std::optional(arguments[1]) : std::nullopt);
    }
    std::cerr << "usage: gastrovia-window-core-trial serve ADDRESS | profile [PRESET]\n";
    return 2;
}
