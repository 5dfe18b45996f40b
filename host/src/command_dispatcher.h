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

using CommandHandler = std::function<Result<Json>(const CommandArguments&)>;

// The table of native commands the pages may call by name.
class CommandDispatcher {
public:
    void add(std::string name, CommandThread thread, CommandHandler handler);

    bool knows(std::string_view name) const;
    // Main for unknown names: the refusal is cheap and needs no pool.
    CommandThread thread_of(std::string_view name) const;
    std::vector<std::string> names() const;

    // Runs one call. Arguments must be a JSON object (null counts as no arguments).
    Result<Json> run(std::string_view name, const Json& arguments) const;

private:
    struct Entry {
        CommandThread thread;
        CommandHandler handler;
    };
    std::map<std::string, Entry, std::less<>> m_commands;
};

} // namespace gastrovia
