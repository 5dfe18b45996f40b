#pragma once

#include "command_dispatcher.h"
#include "commands/host_services.h"

namespace gastrovia {

// Every native command, bound to the given services (which must outlive the table).
CommandDispatcher make_command_table(const HostServices& services);

void add_storage_commands(CommandDispatcher& table, const HostServices& services);
void add_file_commands(CommandDispatcher& table, const HostServices& services);
void add_image_commands(CommandDispatcher& table, const HostServices& services);
void add_system_commands(CommandDispatcher& table, const HostServices& services);
void add_printer_config_commands(CommandDispatcher& table, const HostServices& services);
void add_print_commands(CommandDispatcher& table, const HostServices& services);

} // namespace gastrovia
