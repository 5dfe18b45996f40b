// The desktop host on Linux: one GTK window with WebKitGTK showing the embedded pages, or one
// native command run from the terminal.

#include "app_identity.h"
#include "command_line.h"
#include "commands/backend_commands.h"
#include "commands/command_table.h"
#include "linux_data_folder_roots.h"
#include "linux_services.h"
#include "main_window.h"
#include "program_file_installer.h"
#include "settings/backend_address.h"
#include "startup/host_configuration.h"
#include "startup/host_startup.h"
#include "startup/web_profile.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sys/utsname.h>
#include <vector>

namespace gastrovia {
namespace {

// Builds the deployment values from the chosen backend and the build's update key; the target name
// is "linux-" plus uname's machine, e.g. "linux-x86_64".
DeploymentValues deployment_values(const BackendChoice& backend) {
    utsname names{};
    uname(&names);
    return DeploymentValues{
        backend.address,
        backend.publishable_key,
        GASTROVIA_BUILD_UPDATE_PUBLIC_KEY,
        std::string("linux-") + names.machine,
    };
}

// Window path: prepares the web profile and starts GTK, or returns 1 with a hint about command
// mode when there is no display. It then picks the backend, adds its commands, builds the
// configuration, installer, updater and window, and runs the GTK loop.
int open_window(int argc, char** argv, CommandDispatcher commands, LinuxServices& machine,
                const HostServices& services) {
    auto program_folder = linux_data_folder_roots().program_folder;
    // Runs before any WebKit context exists; MainWindow's make_context later reads the profile
    // folder from this same process environment.
    prepare_web_profile(process_environment(), program_folder);
    g_set_prgname(std::string(app::k_identifier).c_str());
    if (!gtk_init_check(&argc, &argv)) {
        std::cerr << "Gastrovia: não há tela disponível (DISPLAY). Para testar uma impressora "
                     "pelo terminal use: gastrovia --command NOME 'JSON'\n";
        return 1;
    }
    BackendChoice backend = backend_choice(services, GASTROVIA_BUILD_BACKEND_URL);
    add_backend_commands(commands, services, backend);
    HostConfiguration configuration =
        build_configuration_on_large_stack(embedded_site(), deployment_values(backend));
    // /proc/self/exe resolves to the running program's file; the installer replaces this path on
    // update, and the window also receives it.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    ProgramFileInstaller installer(program);
    Updater updater(configuration.updater, installer);
    MainWindow window(configuration, std::move(commands), machine.system(), updater, program);
    window.show();
    // Blocks until the window is destroyed, because its destroy signal calls gtk_main_quit.
    gtk_main();
    // Downloads may still run on background threads; end the process without tearing down
    // what they use.
    std::fflush(nullptr);
    // _Exit skips static destructors and atexit handlers, so the fflush just before it pushes out
    // any buffered output first.
    std::_Exit(0);
}

} // namespace
} // namespace gastrovia

int main(int argc, char** argv) {
    using namespace gastrovia;
    LinuxServices machine;
    HostServices services = machine.services();
    CommandDispatcher commands = make_command_table(services);
    // Arguments after the program name. run_command_line returns an exit code when they ask for a
    // terminal command, and nothing when the window should open instead.
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (auto exit_code = run_command_line(arguments, commands, std::cout, std::cerr)) {
        return *exit_code;
    }
    return open_window(argc, argv, std::move(commands), machine, services);
}
