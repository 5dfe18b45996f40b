/*
 * Turns a raw bridge message into a call or a refusal. It checks, in this order, that the message
 * is a JSON object, has a positive id, carries the launch token and names a command.
 */
#include "bridge/bridge_call.h"

namespace gastrovia {

std::variant<BridgeCall, BridgeMessageError> parse_bridge_message(std::string_view message,
                                                                  std::string_view token) {
    // Parsing without exceptions gives a discarded value for bad JSON, and that value is not an
    // object.
    Json parsed = Json::parse(message, nullptr, false);
    if (!parsed.is_object()) {
        return BridgeMessageError{0, "Mensagem da ponte inválida."};
    }
    auto id = parsed.find("id");
    if (id == parsed.end() || !id->is_number_unsigned() || id->get<std::uint64_t>() == 0) {
        return BridgeMessageError{0, "Mensagem da ponte sem identificador."};
    }
    auto call_id = id->get<std::uint64_t>();
    auto sent_token = parsed.find("token");
    // A wrong token is refused with id 0 even though the id was read, so such a message is never
    // answered.
    if (sent_token == parsed.end() || !sent_token->is_string() || *sent_token != token) {
        return BridgeMessageError{0, "Chamada recusada: não veio de uma página do Gastrovia."};
    }
    auto command = parsed.find("command");
    if (command == parsed.end() || !command->is_string()) {
        return BridgeMessageError{call_id, "Chamada sem nome de comando."};
    }
    auto arguments = parsed.find("args");
    // Missing args become an empty object; args that are present keep whatever type they have.
    return BridgeCall{call_id, command->get<std::string>(),
                      arguments == parsed.end() ? Json::object() : *arguments};
}

std::string json_for_script(const Json& value) {
    // ensure_ascii escapes non-ASCII characters, and invalid UTF-8 is replaced instead of
    // throwing.
    return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

} // namespace gastrovia
