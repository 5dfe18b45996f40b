// The desktop host on Windows: the WebView2 window showing the embedded pages (in builds with
// the WebView2 SDK), or one native command run from the command line.

#include "command_line.h"
#include "commands/command_table.h"
#include "window_entry.h"
#include "windows_services.h"
#include "windows_text.h"

#include <iostream>
#include <string>
#include <vector>

// shellapi.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace {

// The command line as UTF-8, whatever the console's code page: JSON arguments may carry
// "Relatórios" or a printer named "Balcão".
std::vector<std::string> utf8_arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int index = 1; wide != nullptr && index < count; ++index) {
        arguments.push_back(gastrovia::to_utf8(wide[index]));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace

int main() {
    using namespace gastrovia;
    SetConsoleOutputCP(CP_UTF8);
    WindowsServices machine;
    HostServices services = machine.services();
    CommandDispatcher commands = make_command_table(services);
    std::vector<std::string> owned = utf8_arguments();
    std::vector<std::string_view> arguments(owned.begin(), owned.end());
    if (auto exit_code = run_command_line(arguments, commands, std::cout, std::cerr)) {
        return *exit_code;
    }
    return open_window(std::move(commands), machine, services);
}
