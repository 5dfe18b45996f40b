/*
 * read_json measures nesting before it parses, and refuses input deeper than its limit. It returns
 * a fault and problem text that is empty only on success. The limit is 4 in the table, and the
 * problem text shows a default of 64. parse_or_discard gives a discarded value for input deeper
 * than 64 and a normal value for input at 64.
 */
#include "input/bounded_json.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::json_input;

// nested(3) gives "[[[1]]]", so depth counts the enclosing brackets.
std::string nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(BoundedJson, ReadsUpToTheDepthLimitAndRefusesDeeperBeforeParsing) {
    struct Case {
        std::string text;
        JsonFault fault;
    };
    // nested(4) sits at the limit and nested(5) is over it. The object path a, b, array and c is
    // four levels, so an empty array at c makes five. Closers without openers do not lower the
    // count, and brackets inside strings, escaped quotes included, do not count.
    const Case cases[] = {
        {nested(4), JsonFault::None},
        {nested(5), JsonFault::TooDeep},
        {R"({"a":{"b":[{"c":1}]}})", JsonFault::None},
        {R"({"a":{"b":[{"c":[]}]}})", JsonFault::TooDeep},
        // Brackets inside strings, escaped quotes included, do not nest.
        {R"(["[[[[[[", "\"[[[[[[", "\\", {"k]]]]":"{{{{{"}])", JsonFault::None},
        // Stray closers cannot hide openers that follow them.
        {"]]]]]" + nested(5), JsonFault::TooDeep},
        {"[1,", JsonFault::Malformed},
        {"", JsonFault::Malformed},
    };
    for (const auto& c : cases) {
        auto read = read_json(c.text, 4);
        EXPECT_EQ(read.fault, c.fault) << c.text;
        EXPECT_EQ(read.fault == JsonFault::None, read.problem.empty()) << c.text;
    }
}

TEST(BoundedJson, AHundredThousandLevelsAreRefusedWithoutTouchingTheStack) {
    // 100,000 levels inside an object are refused by the count with the limit's message.
    // nested(64) survives a round trip through dump, so exactly 64 levels is allowed.
    auto read = read_json("{\"p_codigo\":" + nested(100'000) + "}");
    EXPECT_EQ(read.fault, JsonFault::TooDeep);
    EXPECT_EQ(read.problem, "JSON nests deeper than 64 levels");
    EXPECT_TRUE(parse_or_discard(nested(100'000)).is_discarded());
    EXPECT_EQ(parse_or_discard(nested(64)).dump(), nested(64));
}

} // namespace
