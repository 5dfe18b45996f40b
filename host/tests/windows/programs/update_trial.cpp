// Runs the updater the way the window's "updater:check" and "updater:download_and_install"
// do, without the window: the Wine tests drive WinHTTP, the signature check and the installer
// start through it.
//
// usage: gastrovia-update-trial MANIFEST_URL PUBLIC_KEY STAGING_FOLDER
// Prints each download event as a JSON line, then "installed"; an error goes to stderr (exit 1).

#include "app_identity.h"
#include "updater/updater.h"
#include "windows_text.h"
#include "windows_update_installer.h"

#include <iostream>

// shellapi.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

int main() {
    using namespace gastrovia;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 4) {
        std::cerr << "usage: gastrovia-update-trial MANIFEST_URL PUBLIC_KEY STAGING_FOLDER\n";
        return 2;
    }
    WindowsUpdateInstaller installer{std::filesystem::path(arguments[3])};
    Updater updater({to_utf8(arguments[1]), to_utf8(arguments[2]), "windows-x86_64",
                     std::string(app::k_version)},
                    installer);
    LocalFree(arguments);
    auto offer = updater.check();
    if (!offer) {
        std::cerr << offer.error() << '\n';
        return 1;
    }
    if (offer->is_null()) {
        std::cout << "null\n";
        return 0;
    }
    auto installed =
        updater.download_and_install((*offer)["rid"].get<std::uint64_t>(),
                                     [](const Json& event) { std::cout << event.dump() << '\n'; });
    if (!installed) {
        std::cerr << installed.error() << '\n';
        return 1;
    }
    std::cout << "installed\n";
    return 0;
}
