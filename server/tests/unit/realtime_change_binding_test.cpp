/*
 * Tests postgres_changes bindings. parse_bindings turns the client's JSON array into
 * ChangeBindings plus a list of problems, and matches checks a ChangeEvent's type, table and eq
 * filter. describe_bindings echoes each request with an integer id. Entries that cannot be read
 * are kept but marked unusable, so the bindings stay in the same positions as the request entries.
 */
#include "realtime/change_binding.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::realtime;
using nlohmann::json;

// Builds an event in schema public; pass nullptr for a row the event type does not have.
ChangeEvent change(ChangeType type, const std::string& table, json new_row, json old_row) {
    ChangeEvent event;
    event.schema = "public";
    event.table = table;
    event.type = type;
    event.new_row = std::move(new_row);
    event.old_row = std::move(old_row);
    return event;
}

TEST(RealtimeChangeBinding, MatchesByEventTableAndFilter) {
    auto parsed = parse_bindings(json::parse(R"([
        {"event":"*","schema":"public","table":"orders","filter":"team_id=eq.a"},
        {"event":"INSERT","schema":"public","table":"orders"},
        {"event":"DELETE","schema":"public"}
    ])"));
    ASSERT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.bindings.size(), 3u);
    // The three bindings in request order: a filtered wildcard on orders, inserts on orders, and
    // deletes on any table.
    const auto& [of_store, inserts, deletes] =
        std::tie(parsed.bindings[0], parsed.bindings[1], parsed.bindings[2]);

    auto insert_a = change(ChangeType::Insert, "orders", {{"id", 1}, {"team_id", "a"}}, nullptr);
    auto update_b = change(ChangeType::Update, "orders", {{"id", 2}, {"team_id", "b"}},
                           {{"id", 2}, {"team_id", "b"}});
    // A delete is judged on the row that went away.
    auto delete_a = change(ChangeType::Delete, "tables", nullptr, {{"id", 3}, {"team_id", "a"}});
    auto delete_order_a =
        change(ChangeType::Delete, "orders", nullptr, {{"id", 4}, {"team_id", "a"}});

    EXPECT_TRUE(of_store.matches(insert_a));
    // The type and table fit, but team_id b fails the eq.a filter.
    EXPECT_FALSE(of_store.matches(update_b));
    // A delete from tables does not match a binding for orders.
    EXPECT_FALSE(of_store.matches(delete_a));
    // The filter is checked against old_row, since a delete carries no new row.
    EXPECT_TRUE(of_store.matches(delete_order_a));
    EXPECT_TRUE(inserts.matches(insert_a));
    EXPECT_FALSE(inserts.matches(update_b));
    // With no table given, the binding matches deletes on any table of the schema.
    EXPECT_TRUE(deletes.matches(delete_a));
    EXPECT_FALSE(deletes.matches(insert_a));
}

TEST(RealtimeChangeBinding, EchoesEachRequestWithAStableDistinctId) {
    auto request = json::parse(R"([
        {"event":"*","schema":"public","table":"orders","filter":"team_id=eq.a"},
        {"event":"*","schema":"public","table":"orders","filter":"team_id=eq.b"}
    ])");
    // Parsing the same request twice yields equal descriptions, ids included.
    auto first = describe_bindings(parse_bindings(request).bindings);
    auto again = describe_bindings(parse_bindings(request).bindings);
    EXPECT_EQ(first, again);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0]["id"], first[1]["id"]);
    for (std::size_t i = 0; i < 2; ++i) {
        auto id = first[i]["id"];
        ASSERT_TRUE(id.is_number_integer());
        // Ids stay below 2^53, so a JSON reader that holds numbers as doubles keeps them exact.
        EXPECT_LT(id.get<std::int64_t>(), std::int64_t{1} << 53);
        auto without_id = first[i];
        without_id.erase("id");
        // Apart from the added id, each description is the request entry unchanged.
        EXPECT_EQ(without_id, request[i]);
    }
}

TEST(RealtimeChangeBinding, AnUnreadableBindingIsKeptButNeverMatches) {
    auto parsed = parse_bindings(json::parse(R"([
        {"event":"TRUNCATE","schema":"public","table":"orders"},
        {"event":"*","schema":"public","table":"orders","filter":"team_id=like.a"}
    ])"));
    ASSERT_EQ(parsed.bindings.size(), 2u);
    // The TRUNCATE event and the like operator are each unsupported, and each gives one problem.
    EXPECT_EQ(parsed.problems.size(), 2u);
    auto insert = change(ChangeType::Insert, "orders", {{"team_id", "a"}}, nullptr);
    for (const auto& binding : parsed.bindings) {
        EXPECT_FALSE(binding.usable);
        EXPECT_FALSE(binding.matches(insert));
    }
}

} // namespace
