#include "command_arguments.h"

namespace gastrovia {
namespace {

std::string_view json_type_name(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "nulo";
    case Json::value_t::boolean:
        return "verdadeiro/falso";
    case Json::value_t::string:
        return "texto";
    case Json::value_t::array:
        return "lista";
    case Json::value_t::object:
        return "objeto";
    default:
        return "número";
    }
}

} // namespace

CommandArguments::CommandArguments(std::string_view command, const Json& object)
    : m_command(command), m_object(object) {}

Failure CommandArguments::wrong(std::string_view key, std::string_view expected) const {
    auto found = m_object.find(key);
    std::string text = "Argumento inválido no comando \"" + std::string(m_command) + "\": \"" +
                       std::string(key) + "\" deve ser " + std::string(expected);
    if (found == m_object.end()) {
        return fail(text + " e não foi enviado.");
    }
    return fail(text + ", mas veio " + std::string(json_type_name(*found)) + ".");
}

Result<std::string> CommandArguments::text(std::string_view key) const {
    auto found = m_object.find(key);
    if (found == m_object.end() || !found->is_string()) {
        return wrong(key, "texto");
    }
    return found->get<std::string>();
}

Result<Json> CommandArguments::object(std::string_view key) const {
    auto found = m_object.find(key);
    if (found == m_object.end() || !found->is_object()) {
        return wrong(key, "objeto");
    }
    return *found;
}

Result<std::int64_t> CommandArguments::integer_or(std::string_view key,
                                                  std::int64_t fallback) const {
    auto found = m_object.find(key);
    if (found == m_object.end() || found->is_null()) {
        return fallback;
    }
    if (!found->is_number_integer()) {
        return wrong(key, "número inteiro");
    }
    return found->get<std::int64_t>();
}

} // namespace gastrovia
