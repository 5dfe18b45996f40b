#include "command_dispatcher.h"

namespace gastrovia {

void CommandDispatcher::add(std::string name, CommandThread thread, CommandHandler handler) {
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

Result<Json> CommandDispatcher::run(std::string_view name, const Json& arguments) const {
    auto found = m_commands.find(name);
    if (found == m_commands.end()) {
        return fail("Comando desconhecido: \"" + std::string(name) + "\".");
    }
    static const Json k_no_arguments = Json::object();
    if (!arguments.is_null() && !arguments.is_object()) {
        return fail("Os argumentos do comando \"" + std::string(name) +
                    "\" devem ser um objeto JSON com chaves nomeadas.");
    }
    const Json& object = arguments.is_null() ? k_no_arguments : arguments;
    return found->second.handler(CommandArguments(name, object));
}

} // namespace gastrovia
