/*
 * Saves and loads the printer settings as one "printer_config.json" file in the data folder, and
 * lists the printers and serial ports the machine offers. Saving converts the "config" object with
 * printer_config_from_json and writes printer_config_file_text of the result. Loading parses the
 * file back and answers printer_config_to_json. What reaches the disk is therefore a converted
 * config, not the page's raw object.
 */
#include "commands/command_table.h"
#include "file_io.h"
#include "os_error.h"
#include "printing/printer_config.h"

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

constexpr const char* k_config_file = "printer_config.json";

Result<Json> save_config(const HostServices& services, const CommandArguments& args) {
    auto object = args.object("config");
    if (!object) {
        return object.failure();
    }
    // Validation happens before any disk access, so a rejected config leaves an earlier saved file
    // intact.
    auto config = printer_config_from_json(*object);
    if (!config) {
        return fail("Argumento inválido no comando \"save_printer_config\": " + config.error() +
                    ".");
    }
    auto folder = services.data_folder();
    if (!folder) {
        return folder.failure();
    }
    std::error_code error;
    // The folder may not exist yet; creating one that already exists is not an error.
    fs::create_directories(*folder, error);
    if (error) {
        return fail(os_error_text(error));
    }
    auto written = write_whole_file(*folder / k_config_file, printer_config_file_text(*config));
    if (!written) {
        return written.failure();
    }
    return Json(nullptr);
}

Result<Json> load_config(const HostServices& services) {
    auto folder = services.data_folder();
    if (!folder) {
        return folder.failure();
    }
    fs::path file = *folder / k_config_file;
    std::error_code error;
    // A missing file means nothing was ever saved, and the call answers null instead of failing.
    if (!fs::exists(file, error)) {
        return Json(nullptr);
    }
    auto text = read_whole_file(file);
    if (!text) {
        return text.failure();
    }
    // A damaged or hand-edited file fails the call here instead of yielding partial settings.
    auto config = parse_printer_config_file(*text);
    if (!config) {
        return config.failure();
    }
    return printer_config_to_json(*config);
}

} // namespace

void add_printer_config_commands(CommandDispatcher& table, const HostServices& services) {
    table.add("save_printer_config", CommandThread::Main,
              [&services](const CommandArguments& args) { return save_config(services, args); });
    table.add("load_printer_config", CommandThread::Main,
              [&services](const CommandArguments&) { return load_config(services); });
    // Both listings pass the platform's failure on instead of answering an empty list.
    table.add("list_printers", CommandThread::Main, [&services](const CommandArguments&) {
        auto names = services.spooler.printer_names();
        return names ? Result<Json>(Json(*names)) : Result<Json>(names.failure());
    });
    table.add("list_serial_ports", CommandThread::Main, [&services](const CommandArguments&) {
        auto names = services.serial_ports.port_names();
        return names ? Result<Json>(Json(*names)) : Result<Json>(names.failure());
    });
}

} // namespace gastrovia
