/*
 * Keeps commands in a name-ordered map and runs one by name. It checks the name first and the
 * argument shape second. It then calls the handler with a reader over the arguments and an event
 * sink, and turns any exception the handler throws into a failure text.
 */
#include "command_dispatcher.h"

#include <exception>

namespace gastrovia {
namespace {

// Facility operations are written "facility:operation"; an unknown one is not granted to pages
// rather than unknown.
Failure unknown(std::string_view name) {
    // So "dialog:nope" reads as not permitted, while "nope" reads as unknown.
    if (name.find(':') != std::string_view::npos) {
        return fail("Operação não permitida: \"" + std::string(name) + "\".");
    }
    return fail("Comando desconhecido: \"" + std::string(name) + "\".");
}

} // namespace

void CommandDispatcher::add(std::string name, CommandThread thread, CommandHandler handler) {
    // A plain handler is stored as a reporting one that ignores its events, so run has one calling
    // form.
    add_reporting(
        std::move(name), thread,
        [handler = std::move(handler)](const CommandArguments& arguments, const CommandEvents&) {
            return handler(arguments);
        });
}

void CommandDispatcher::add_reporting(std::string name, CommandThread thread,
                                      ReportingCommandHandler handler) {
    // Adding a name again replaces the earlier entry instead of failing.
    m_commands.insert_or_assign(std::move(name), Entry{thread, std::move(handler)});
}

bool CommandDispatcher::knows(std::string_view name) const {
    return m_commands.find(name) != m_commands.end();
}

CommandThread CommandDispatcher::thread_of(std::string_view name) const {
    auto found = m_commands.find(name);
    return found == m_commands.end() ? CommandThread::Main : found->second.thread;
}

std::vector<std::string> CommandDispatcher::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_commands) {
        names.push_back(name);
    }
    return names;
}

Result<Json> CommandDispatcher::run(std::string_view name, const Json& arguments,
                                    const CommandEvents& events) const {
    auto found = m_commands.find(name);
    if (found == m_commands.end()) {
        return unknown(name);
    }
    // Null arguments read as this empty object, so required keys are then refused as not sent.
    static const Json k_no_arguments = Json::object();
    if (!arguments.is_null() && !arguments.is_object()) {
        return fail("Os argumentos do comando \"" + std::string(name) +
                    "\" devem ser um objeto JSON com chaves nomeadas.");
    }
    const Json& object = arguments.is_null() ? k_no_arguments : arguments;
    // An empty sink is swapped for one that does nothing, so handlers may report without checking.
    CommandEvents report = events ? events : [](const Json&) {};
    // The one place where a fault inside a handler meets the caller: the page (or the terminal)
    // gets the text and the program goes on.
    try {
        return found->second.handler(CommandArguments(name, object), report);
    } catch (const std::exception& error) {
        return fail("O comando \"" + std::string(name) + "\" falhou: " + error.what());
    } catch (...) {
        return fail("O comando \"" + std::string(name) + "\" falhou por um erro inesperado.");
    }
}

} // namespace gastrovia
