/*
 * Checks the SQL text helpers. quote_identifier wraps a name in double quotes, doubles the quotes
 * inside it and drops NUL bytes. array_literal gives a brace array with each item quoted and its
 * '"' and '\' backslash-escaped. Parameters hands out "$1", "$2", and so on in bind order while
 * keeping the values.
 */
#include "db/sql_text.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::db;

TEST(DbSqlText, QuotesEveryIdentifierAndDoublesInnerQuotes) {
    struct Case {
        std::string name;
        std::string quoted;
    };
    // A name carrying a quote and SQL stays one identifier, because its quote is doubled and
    // cannot close the quoting.
    const Case cases[] = {
        {"orders", "\"orders\""},
        {"Order Lines", "\"Order Lines\""},
        {"a\"b", "\"a\"\"b\""},
        {"x\"; drop table orders; --", "\"x\"\"; drop table orders; --\""},
        {"", "\"\""},
        {std::string("nul\0byte", 8), "\"nulbyte\""},
        {"pão", "\"pão\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quote_identifier(c.name), c.quoted);
    }
}

TEST(DbSqlText, ArrayLiteralsQuoteAndEscapeEachItem) {
    EXPECT_EQ(array_literal({}), "{}");
    EXPECT_EQ(array_literal({"open", "a,b", "q\"x", "back\\slash", "}{"}),
              "{\"open\",\"a,b\",\"q\\\"x\",\"back\\\\slash\",\"}{\"}");
}

TEST(DbSqlText, ParametersNumberTheirPlaceholdersInOrder) {
    Parameters parameters;
    EXPECT_EQ(parameters.bind("a"), "$1");
    EXPECT_EQ(parameters.bind("b"), "$2");
    ASSERT_EQ(parameters.values().size(), 2u);
    // Values are kept in bind order, so the value of "$2" sits at index 1.
    EXPECT_EQ(*parameters.values()[1], "b");
}

} // namespace
