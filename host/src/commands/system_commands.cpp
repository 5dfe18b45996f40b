/*
 * Registers commands that answer with a greeting built from "name", the program version, the
 * operating system description and the network interfaces.
 */
#include "app_identity.h"
#include "commands/command_table.h"

namespace gastrovia {

void add_system_commands(CommandDispatcher& table, const HostServices& services) {
    table.add("greet", CommandThread::Main, [](const CommandArguments& args) -> Result<Json> {
        auto name = args.text("name");
        if (!name) {
            return name.failure();
        }
        return Json("Olá, " + *name + "! Boas-vindas ao Gastrovia.");
    });
    table.add("get_app_version", CommandThread::Main,
              [](const CommandArguments&) -> Result<Json> { return Json(app::k_version); });
    table.add("get_os_info", CommandThread::Main, [&services](const CommandArguments&) {
        return Result<Json>(os_info_record(services.system.os_info()));
    });
    table.add("get_network_info", CommandThread::Main, [&services](const CommandArguments&) {
        auto interfaces = services.system.network_interfaces();
        // When the interfaces can't be read the command answers null instead of a failure.
        return Result<Json>(interfaces ? network_record(*interfaces) : Json(nullptr));
    });
}

} // namespace gastrovia
