/*
 * Tests the JSON sent for a database change. encode_change_data builds the data object once from a
 * ChangeEvent and the table's TableShape. encode_change_message then wraps that text for one
 * channel, with the matching binding ids, in either framing. The old_record sent for an update or
 * delete follows the table's old_row_kind: key columns only, the whole row, or an empty object.
 */
#include "realtime/change_message.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::realtime;
using nlohmann::json;

TableShape orders_shape(TableShape::OldRow old_row) {
    TableShape shape;
    shape.schema = "public";
    shape.name = "orders";
    shape.columns = json::parse(R"([{"name":"id","type":"int8"},{"name":"status","type":"text"},
                                    {"name":"tags","type":"_text"}])");
    shape.old_row_kind = old_row;
    // Only the Key kind lists key columns; id is the one used to trim old_record.
    shape.key_columns = old_row == TableShape::OldRow::Key ? std::vector<std::string>{"id"}
                                                           : std::vector<std::string>{};
    return shape;
}

// An insert gets only new_row, a delete only old_row, and an update both, with the same values.
ChangeEvent order_change(ChangeType type) {
    ChangeEvent change;
    change.schema = "public";
    change.table = "orders";
    change.type = type;
    change.commit_timestamp = "2024-05-01T10:15:02.123Z";
    json row = {{"id", 17}, {"status", "paid"}, {"tags", {"vip"}}};
    if (type != ChangeType::Delete) {
        change.new_row = row;
    }
    if (type != ChangeType::Insert) {
        change.old_row = row;
    }
    return change;
}

TEST(RealtimeChangeMessage, CarriesWhatTheClientMapsIntoItsPayload) {
    struct Case {
        ChangeType type;
        TableShape::OldRow old_row;
        const char* expected;
    };
    // Fields shared by every case; errors is null in all of them.
    const auto common = std::string(R"("schema":"public","table":"orders",)"
                                    R"("commit_timestamp":"2024-05-01T10:15:02.123Z",)"
                                    R"("columns":[{"name":"id","type":"int8"},)"
                                    R"({"name":"status","type":"text"},)"
                                    R"({"name":"tags","type":"_text"}],"errors":null,)");
    const std::string row = R"({"id":17,"status":"paid","tags":["vip"]})";
    // Each expected string holds the type-specific fields, with ROW marking where the full row
    // JSON goes.
    for (const auto& [type, old_row, expected] : std::vector<Case>{
             {ChangeType::Insert, TableShape::OldRow::Key, R"("type":"INSERT","record":ROW)"},
             {ChangeType::Update, TableShape::OldRow::Key,
              R"("type":"UPDATE","record":ROW,"old_record":{"id":17})"},
             {ChangeType::Delete, TableShape::OldRow::Key,
              R"("type":"DELETE","old_record":{"id":17})"},
             {ChangeType::Delete, TableShape::OldRow::Full, R"("type":"DELETE","old_record":ROW)"},
             {ChangeType::Delete, TableShape::OldRow::Nothing,
              R"("type":"DELETE","old_record":{})"},
         }) {
        std::string wanted = expected;
        // Searches again from the start after each replacement, which ends because the inserted
        // row contains no ROW.
        for (auto at = wanted.find("ROW"); at != std::string::npos; at = wanted.find("ROW")) {
            wanted.replace(at, 3, row);
        }
        auto shape = orders_shape(old_row);
        // Parsed JSON is compared, so key order and whitespace do not matter.
        EXPECT_EQ(json::parse(encode_change_data(order_change(type), &shape)),
                  json::parse("{" + common + wanted + "}"))
            << wanted;
    }
}

TEST(RealtimeChangeMessage, WrapsTheSharedDataForEachChannelWithoutRefs) {
    auto data = std::string(R"({"type":"INSERT"})");
    // ArrayV2 is [join_ref, ref, topic, event, payload] with both refs null; data is embedded as a
    // JSON object, not as a quoted string.
    EXPECT_EQ(json::parse(encode_change_message("realtime:feed", {4, 9}, data, Framing::ArrayV2)),
              json::parse(R"([null,null,"realtime:feed","postgres_changes",)"
                          R"({"ids":[4,9],"data":{"type":"INSERT"}}])"));
    // ObjectV1 uses named fields, and the quotes inside the topic must be escaped for the text to
    // parse.
    EXPECT_EQ(json::parse(encode_change_message("realtime:\"odd\"", {4}, data, Framing::ObjectV1)),
              json::parse(R"({"join_ref":null,"ref":null,"topic":"realtime:\"odd\"",)"
                          R"("event":"postgres_changes","payload":{"ids":[4],)"
                          R"("data":{"type":"INSERT"}}})"));
}

} // namespace
