#pragma once

#include "json.h"
#include "result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace gastrovia {

// One call that arrived on the bridge channel.
struct BridgeCall {
    std::uint64_t id = 0;
    std::string command;
    Json arguments;
};

// Reads a message of the form {"token", "id", "command", "args"}. Messages without the launch's
// token, or that are not of that form, are refused; when they carry a usable id the refusal is
// answered, otherwise it is dropped.
struct BridgeMessageError {
    std::uint64_t id = 0; // 0 when the message had no usable id
    std::string text;
};

std::variant<BridgeCall, BridgeMessageError> parse_bridge_message(std::string_view message,
                                                                  std::string_view token);

// JSON text safe to embed in a script (non-ASCII characters escaped).
std::string json_for_script(const Json& value);

} // namespace gastrovia
