#include "app/server_app.h"
#include "config/settings.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace gastrovia;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto outcome = config::parse_settings(arguments, config::process_environment());
    if (std::holds_alternative<config::ShowHelp>(outcome)) {
        std::fputs(config::help_text().c_str(), stdout);
        return 0;
    }
    if (const auto* usage = std::get_if<config::UsageError>(&outcome)) {
        std::fprintf(stderr, "gastrovia-server: %s\n\n%s", usage->message.c_str(),
                     config::help_text().c_str());
        return 2;
    }
    return app::run_server(std::get<config::Settings>(std::move(outcome)));
}
