#pragma once

#include "command_arguments.h"
#include "json.h"
#include "result.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

// Where a command runs: on the window's thread, one call at a time, or on the background pool
// (downloads that must not freeze the window).
enum class CommandThread { Main, Background };

// Progress a long command reports before its answer; may be called from any thread.
using CommandEvents = std::function<void(const Json& event)>;

using CommandHandler = std::function<Result<Json>(const CommandArguments&)>;
using ReportingCommandHandler =
    std::function<Result<Json>(const CommandArguments&, const CommandEvents&)>;

// The table of what pages may call by name: native commands ("print_thermal_usb") and the
// facilities' operations ("dialog:save") alike.
class CommandDispatcher {
public:
    void add(std::string name, CommandThread thread, CommandHandler handler);
    void add_reporting(std::string name, CommandThread thread, ReportingCommandHandler handler);

    bool knows(std::string_view name) const;
    // Main for unknown names: the refusal is cheap and needs no pool.
    CommandThread thread_of(std::string_view name) const;
    std::vector<std::string> names() const;

    // Runs one call. Arguments must be a JSON object (null counts as no arguments). Whatever a
    // handler throws comes back as a failure with its text: no call ends the program.
    Result<Json> run(std::string_view name, const Json& arguments,
                     const CommandEvents& events = {}) const;

private:
    struct Entry {
        CommandThread thread;
        ReportingCommandHandler handler;
    };
    std::map<std::string, Entry, std::less<>> m_commands;
};

} // namespace gastrovia
