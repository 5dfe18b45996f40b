/*
 * Tests RowFilter, the parsed form of a column=operator.value filter text that decides whether a
 * JSON row matches. parse_row_filter returns either a RowFilter or a FilterParseError whose
 * message quotes the rejected text. matches requires every comma-separated condition to hold, as
 * the combined cases show.
 */
#include "realtime/row_filter.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::realtime;
using nlohmann::json;

// Parses a filter that is expected to be valid; on a parse error it records a failure and returns
// an empty RowFilter so the loop keeps going.
RowFilter parsed(const std::string& text) {
    auto outcome = parse_row_filter(text);
    if (auto* failure = std::get_if<FilterParseError>(&outcome)) {
        ADD_FAILURE() << text << ": " << failure->message;
        return {};
    }
    return std::get<RowFilter>(outcome);
}

TEST(RealtimeRowFilter, JudgesRowsLikeTheDatabaseWould) {
    // The row mixes an integer, text, a decimal, a boolean, a null and a name containing a comma
    // and parentheses, so that number comparison, null handling and quoting are all exercised.
    const json row = {{"id", 17},     {"team_id", "3f0c"}, {"total", 12.5},   {"status", "ready"},
                      {"paid", true}, {"note", nullptr},   {"name", "a, (b)"}};
    struct Case {
        const char* filter;
        bool passes;
    };
    // Numbers compare by value (17 equals 17.0, 12.5 equals 12.50, and x is not a number); text
    // compares as text (ready sorts before s). Any comparison with a null or missing column fails,
    // even neq and not.eq; only is.null matches the null note. A quoted value keeps its commas and
    // parentheses.
    for (const auto& [filter, passes] : std::vector<Case>{
             {"team_id=eq.3f0c", true},
             {"team_id=eq.other", false},
             {"id=eq.17", true},
             {"id=eq.17.0", true},
             {"id=eq.x", false},
             {"id=neq.17", false},
             {"id=neq.18", true},
             {"id=gt.16", true},
             {"id=gt.17", false},
             {"id=gte.17", true},
             {"id=lt.17", false},
             {"id=lte.17", true},
             {"total=lt.12.51", true},
             {"total=eq.12.50", true},
             {"status=in.(new,ready)", true},
             {"status=in.(new,preparing)", false},
             {"status=lt.s", true},
             {"paid=eq.true", true},
             {"paid=eq.f", false},
             {"paid=is.true", true},
             {"note=is.null", true},
             {"note=not.is.null", false},
             {"status=not.is.null", true},
             {"note=eq.x", false},
             {"note=neq.x", false},
             {"note=not.eq.x", false},
             {"status=not.eq.new", true},
             {"missing=eq.1", false},
             {"id=gt.0,id=lt.100", true},
             {"id=gt.0,status=eq.new", false},
             {"name=eq.\"a, (b)\"", true},
             {"name=in.(\"a, (b)\",c)", true},
         }) {
        EXPECT_EQ(parsed(filter).matches(row), passes) << filter;
    }
}

TEST(RealtimeRowFilter, AnEmptyFilterPassesEveryRow) {
    // A default-constructed filter has no conditions, so every row passes.
    EXPECT_TRUE(RowFilter().matches(json{{"id", 1}}));
}

TEST(RealtimeRowFilter, RefusesWhatItCannotRead) {
    // Builds an in-list of 101 values, 0 through 100, which the parser must refuse as too long.
    std::string too_many = "id=in.(";
    for (int i = 0; i <= 100; ++i) {
        too_many += std::to_string(i) + (i < 100 ? "," : ")");
    }
    // Each text breaks one rule: no operator, no column, an operator with no value, an unknown
    // operator, in without parentheses, an unclosed list, two lists, an is value it does not
    // accept, an unterminated quote, and the list that is too long.
    for (const auto& text : {std::string("team_id"), std::string("=eq.1"), std::string("id=eq"),
                             std::string("id=foo.1"), std::string("id=in.1,2"),
                             std::string("id=in.(1,2"), std::string("id=in.(1),(2)"),
                             std::string("id=is.maybe"), std::string("name=eq.\"open"), too_many}) {
        auto outcome = parse_row_filter(text);
        ASSERT_TRUE(std::holds_alternative<FilterParseError>(outcome)) << text;
        // The error message must contain the whole rejected text, so whoever reads it can see what
        // was refused.
        EXPECT_NE(std::get<FilterParseError>(outcome).message.find(text), std::string::npos);
    }
}

} // namespace
