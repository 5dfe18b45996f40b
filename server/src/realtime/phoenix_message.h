#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia::realtime {

// The two framings the channel client can speak, chosen by the socket's `vsn`
// query parameter: 2.0.0 sends [join_ref, ref, topic, event, payload] arrays,
// 1.0.0 sends objects with those five keys.
enum class Framing { ArrayV2, ObjectV1 };

// The framing for a `vsn` value, or nullopt for a version we do not speak.
// An absent `vsn` means the oldest (object) framing, as channel servers do.
std::optional<Framing> framing_for_version(std::string_view vsn);

// One channel message. Refs are decimal texts chosen by the client, or absent.
struct PhoenixMessage {
    std::optional<std::string> join_ref;
    std::optional<std::string> ref;
    std::string topic;
    std::string event;
    nlohmann::json payload = nlohmann::json::object();
};

// Reads one text frame; nullopt when it is not a well-formed message (the
// caller ignores such frames rather than closing the socket).
std::optional<PhoenixMessage> decode_message(std::string_view text, Framing framing);

std::string encode_message(const PhoenixMessage& message, Framing framing);

// The reply to a client push: echoes its join_ref and ref.
PhoenixMessage make_reply(const PhoenixMessage& request, std::string_view status,
                          nlohmann::json response = nlohmann::json::object());

} // namespace gastrovia::realtime
