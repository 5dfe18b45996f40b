/*
 * Registers the receipt-printing commands. Each one checks its text arguments and hands the
 * receipt to one of the printing back ends reachable through HostServices: a serial port, the
 * system spooler, or a network printer. spooled builds the shared handler for the three
 * spooler-based commands from a function pointer. answer turns each back end's Done-or-failure
 * into the null JSON result that the page receives.
 */
#include "commands/command_table.h"
#include "printing/receipt_printing.h"

namespace gastrovia {
namespace {

// Used when "print_thermal_network" gets no "port"; 9100 is the conventional raw TCP printing
// port.
constexpr std::int64_t k_raw_printing_port = 9100;

// Success carries no data, so it becomes JSON null; a failure is passed on unchanged.
Result<Json> answer(const Result<Done>& printed) {
    return printed ? Result<Json>(Json(nullptr)) : Result<Json>(printed.failure());
}

// Commands whose arguments are a printer name and the receipt text.
using SpooledPrint = Result<Done> (*)(PrinterSpooler&, const std::string&, const std::string&);

// The lambda holds services by reference, so the HostServices object must outlive the dispatcher
// table.
CommandHandler spooled(const HostServices& services, SpooledPrint print) {
    return [&services, print](const CommandArguments& args) -> Result<Json> {
        auto printer = args.text("printerName");
        auto content = args.text("content");
        if (auto failure = first_failure(printer, content)) {
            return *failure;
        }
        return answer(print(services.spooler, *printer, *content));
    };
}

} // namespace

void add_print_commands(CommandDispatcher& table, const HostServices& services) {
    table.add("print_thermal_receipt", CommandThread::Main,
              [&services](const CommandArguments& args) -> Result<Json> {
                  auto port = args.text("portName");
                  auto content = args.text("content");
                  if (auto failure = first_failure(port, content)) {
                      return *failure;
                  }
                  return answer(print_thermal_serial(services.serial_ports, *port, *content));
              });
    // "print_thermal_usb" and "print_thermal_raw" are two names for the same operation, both sent
    // through print_thermal_spooled.
    table.add("print_thermal_usb", CommandThread::Main, spooled(services, print_thermal_spooled));
    table.add("print_thermal_raw", CommandThread::Main, spooled(services, print_thermal_spooled));
    table.add("print_to_system_printer", CommandThread::Main,
              spooled(services, print_text_document));
    table.add("print_thermal_network", CommandThread::Main,
              [&services](const CommandArguments& args) -> Result<Json> {
                  auto address = args.text("ip");
                  auto content = args.text("content");
                  // An absent "port" yields 9100; a present but malformed value becomes a failure
                  // and competes with the other two in first_failure.
                  auto port = args.integer_or("port", k_raw_printing_port);
                  if (auto failure = first_failure(address, content, port)) {
                      return *failure;
                  }
                  return answer(
                      print_thermal_network(services.network_printer, *address, *port, *content));
              });
}

} // namespace gastrovia
