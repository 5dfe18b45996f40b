/*
 * Builds the native command table group by group. Adding a name again replaces it, so a later
 * group wins on a shared name.
 */
#include "commands/command_table.h"

namespace gastrovia {

CommandDispatcher make_command_table(const HostServices& services) {
    CommandDispatcher table;
    add_storage_commands(table, services);
    add_file_commands(table, services);
    add_image_commands(table, services);
    add_system_commands(table, services);
    add_printer_config_commands(table, services);
    add_print_commands(table, services);
    return table;
}

} // namespace gastrovia
