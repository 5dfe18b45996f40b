#include "command_line.h"
#include "commands/command_table.h"
#include "linux_services.h"

#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    using namespace gastrovia;
    LinuxServices machine;
    HostServices services = machine.services();
    CommandDispatcher commands = make_command_table(services);
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (auto exit_code = run_command_line(arguments, commands, std::cout, std::cerr)) {
        return *exit_code;
    }
    std::cerr << "window not built yet\n";
    return 1;
}
