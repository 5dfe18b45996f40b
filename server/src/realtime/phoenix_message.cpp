/*
 * Converts between Phoenix wire text and PhoenixMessage in two framings: v2 is a five-element
 * array, v1 an object with named fields. decode_message parses bounded JSON, and both framings go
 * through from_parts, which checks refs, topic and event. encode_message writes the reverse, and
 * make_reply builds phx_reply answers that echo the request's refs and topic.
 */
#include "realtime/phoenix_message.h"

#include "input/bounded_json.h"

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

// Refs travel as texts; a client sending numbers is read leniently.
std::optional<std::optional<std::string>> read_ref(const json& value) {
    // The outer optional empty means the message is rejected; the inner one empty means a null
    // ref. Examples: 7 gives "7", null gives a null ref, and true is rejected.
    if (value.is_null()) {
        return std::optional<std::string>{};
    }
    if (value.is_string()) {
        return std::optional<std::string>{value.get<std::string>()};
    }
    if (value.is_number_integer()) {
        return std::optional<std::string>{std::to_string(value.get<long long>())};
    }
    return std::nullopt;
}

json write_ref(const std::optional<std::string>& ref) {
    return ref ? json(*ref) : json(nullptr);
}

std::optional<PhoenixMessage> from_parts(const json& join_ref, const json& ref, const json& topic,
                                         const json& event, const json& payload) {
    auto join = read_ref(join_ref);
    auto own = read_ref(ref);
    if (!join || !own || !topic.is_string() || !event.is_string()) {
        return std::nullopt;
    }
    PhoenixMessage message{*join, *own, topic.get<std::string>(), event.get<std::string>(),
                           payload.is_object() ? payload : json::object()};
    return message;
}

} // namespace

std::optional<Framing> framing_for_version(std::string_view vsn) {
    // Example: "" or "1.0.0" selects v1, "2.0.0" selects v2, and "3.0" gives nullopt.
    if (vsn.empty() || vsn.starts_with("1.")) {
        return Framing::ObjectV1;
    }
    if (vsn.starts_with("2.")) {
        return Framing::ArrayV2;
    }
    return std::nullopt;
}

std::optional<PhoenixMessage> decode_message(std::string_view text, Framing framing) {
    auto parsed = json_input::parse_or_discard(text);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    if (framing == Framing::ArrayV2) {
        // Any other element count, or a non-array, is rejected.
        if (!parsed.is_array() || parsed.size() != 5) {
            return std::nullopt;
        }
        return from_parts(parsed[0], parsed[1], parsed[2], parsed[3], parsed[4]);
    }
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    // Missing fields read as null: missing refs are accepted as null refs, while a missing topic
    // or event rejects the message.
    auto field = [&parsed](const char* name) { return parsed.value(name, json(nullptr)); };
    return from_parts(field("join_ref"), field("ref"), field("topic"), field("event"),
                      field("payload"));
}

std::string encode_message(const PhoenixMessage& message, Framing framing) {
    if (framing == Framing::ArrayV2) {
        return json::array({write_ref(message.join_ref), write_ref(message.ref), message.topic,
                            message.event, message.payload})
            .dump();
    }
    return json{{"join_ref", write_ref(message.join_ref)},
                {"ref", write_ref(message.ref)},
                {"topic", message.topic},
                {"event", message.event},
                {"payload", message.payload}}
        .dump();
}

PhoenixMessage make_reply(const PhoenixMessage& request, std::string_view status,
                          nlohmann::json response) {
    // The reply payload is {"status", "response"}, with the request's refs and topic kept.
    return {request.join_ref,
            request.ref,
            request.topic,
            "phx_reply",
            {{"status", std::string(status)}, {"response", std::move(response)}}};
}

} // namespace gastrovia::realtime
