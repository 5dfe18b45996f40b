// The window of the Windows program: start-up in the same order as on Linux (the web view's
// profile folder, the server address, the configuration on its large stack), then the WebView2
// window and its message loop.

#include "app_identity.h"
#include "commands/backend_commands.h"
#include "site/embedded_file.h"
#include "startup/host_startup.h"
#include "startup/web_profile.h"
#include "utf8_path.h"
#include "webview2_window.h"
#include "window_entry.h"
#include "windows_update_installer.h"

#include <cstdio>
#include <cstdlib>
#include <shlobj.h>

namespace gastrovia {
namespace {

DeploymentValues deployment_values(const BackendChoice& backend) {
    return DeploymentValues{
        backend.address,
        backend.publishable_key,
        GASTROVIA_BUILD_UPDATE_PUBLIC_KEY,
        "windows-x86_64",
    };
}

// WEBVIEW2_USER_DATA_FOLDER as start-up left it (set by the user, or "dados\webview" of a
// portable install), else the per-user local folder: WebView2's own default, beside the
// program file, can't be written in an installed program's folder.
std::filesystem::path profile_folder() {
    if (auto chosen = process_environment().get(k_web_profile_variable)) {
        return path_from_utf8(*chosen);
    }
    PWSTR local = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
        folder = std::filesystem::path(local) / app::k_identifier;
    }
    CoTaskMemFree(local);
    return folder;
}

std::filesystem::path program_file() {
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()))) ==
           name.size()) {
        name.resize(name.size() * 2); // a long path was cut short
    }
    name.resize(length);
    return name;
}

// Started from the Explorer, a console program gets a console of its own: the window has no
// use for it. Started from a terminal, the terminal stays.
void leave_console_made_for_us() {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        FreeConsole();
    }
}

} // namespace

int open_window(CommandDispatcher commands, WindowsServices& machine,
                const HostServices& services) {
    leave_console_made_for_us();
    prepare_web_profile(process_environment(), windows_data_folder_roots().program_folder);
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 1;
    }
    BackendChoice backend = backend_choice(services, GASTROVIA_BUILD_BACKEND_URL);
    add_backend_commands(commands, services, backend);
    HostConfiguration configuration =
        build_configuration_on_large_stack(embedded_site(), deployment_values(backend));
    std::filesystem::path temporary = std::filesystem::temp_directory_path();
    WindowsUpdateInstaller installer(temporary / "Gastrovia-atualizacao");
    Updater updater(configuration.updater, installer);
    WebView2Window window(configuration, std::move(commands), machine.system(), updater,
                          program_file());
    window.show(profile_folder());
    int exit_code = window.run();
    // Downloads may still run on background threads; end the process without tearing down
    // what they use.
    std::fflush(nullptr);
    std::_Exit(exit_code);
}

} // namespace gastrovia
