/*
 * Decides from the program's arguments whether to run one command, print the version or usage, or
 * let the window open, and maps the outcome to an exit code.
 */
#include "command_line.h"

#include "app_identity.h"

namespace gastrovia {
namespace {

constexpr std::string_view k_usage =
    "usage: gastrovia                         open the window\n"
    "       gastrovia --command NAME ['JSON'] run one native command and print its answer\n"
    "       gastrovia --version\n";

} // namespace

std::optional<int> run_command_line(std::span<const std::string_view> arguments,
                                    const CommandDispatcher& commands, std::ostream& out,
                                    std::ostream& err) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (arguments[0] == "--version") {
        out << app::k_version << '\n';
        return 0;
    }
    if (arguments[0] == "--help") {
        out << k_usage;
        return 0;
    }
    // Any other first argument, including an unknown flag, also ends here with exit 2 instead of
    // opening the window.
    if (arguments[0] != "--command" || arguments.size() < 2 || arguments.size() > 3) {
        err << k_usage;
        return 2;
    }
    Json call_arguments = Json::object();
    if (arguments.size() == 3) {
        // Parsing without exceptions marks bad JSON as discarded. Valid JSON that is not an
        // object, such as '[1]', passes here and is then refused by run, which gives exit 1.
        call_arguments = Json::parse(arguments[2], nullptr, false);
        if (call_arguments.is_discarded()) {
            err << "Os argumentos precisam ser um objeto JSON, por exemplo '{\"key\": \"x\"}'.\n";
            return 2;
        }
    }
    auto answer = commands.run(arguments[1], call_arguments);
    if (!answer) {
        err << answer.error() << '\n';
        return 1;
    }
    out << answer->dump() << '\n';
    return 0;
}

} // namespace gastrovia
