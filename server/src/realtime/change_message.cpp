/*
 * Serializes change events into postgres_changes messages. encode_change_data builds the JSON data
 * for one change once. encode_change_message splices that text, unparsed, together with the topic
 * and the matched binding ids, into either v1 object or v2 array framing.
 */
#include "realtime/change_message.h"

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

std::string dump(const json& value) {
    // Row images come from the database as valid UTF-8; replacing rather
    // than throwing keeps one odd value from silencing the whole feed.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

std::string encode_change_data(const ChangeEvent& change, const TableShape* shape) {
    // Without a known shape, columns is an empty array; errors is always null.
    json data{{"schema", change.schema},
              {"table", change.table},
              {"commit_timestamp", change.commit_timestamp},
              {"type", std::string(change_type_name(change.type))},
              {"columns", shape ? shape->columns : json::array()},
              {"errors", nullptr}};
    if (change.type != ChangeType::Delete) {
        data["record"] = change.new_row;
    }
    if (change.type != ChangeType::Insert) {
        // A known shape decides what old_record holds from the old row image; with no shape it is
        // an empty object.
        data["old_record"] = shape ? shape->old_record(change.old_row) : json::object();
    }
    return dump(data);
}

std::string encode_change_message(const std::string& topic, const std::vector<std::int64_t>& ids,
                                  const std::string& data, Framing framing) {
    // data is inserted as it stands, so it must already be valid JSON text.
    auto payload = "{\"ids\":" + dump(json(ids)) + ",\"data\":" + data + "}";
    auto quoted_topic = dump(json(topic));
    if (framing == Framing::ArrayV2) {
        return "[null,null," + quoted_topic + ",\"postgres_changes\"," + payload + "]";
    }
    return "{\"join_ref\":null,\"ref\":null,\"topic\":" + quoted_topic +
           ",\"event\":\"postgres_changes\",\"payload\":" + payload + "}";
}

} // namespace gastrovia::realtime
