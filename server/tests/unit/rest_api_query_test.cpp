/*
 * Tests the REST query grammar. parse_query_string splits a raw query into ordered name/value
 * pairs and decodes them. parse_api_query turns those pairs into a query: select items, filters
 * and paging per embed level, arguments, columns and on_conflict. Smaller parsers each read one
 * kind of parameter: parse_select, parse_field, parse_condition, parse_logic_list, parse_order and
 * parse_name_list. Every refusal is expected to be a RestError with code PGRST100 and status
 * bad_request.
 */
#include "rest/api_query.h"
#include "rest/rest_error.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace gastrovia::rest;
namespace http = gastrovia::http;

TEST(RestQueryString, DecodesPercentEscapesAndPlusAsSpace) {
    // %2C decodes to a comma, %28 and %29 to parentheses, %22 to a quote, and + to a space. A
    // malformed escape such as %zz is kept as written rather than failing, and a repeated name
    // (price) stays as separate entries in the order given.
    auto parameters = http::parse_query_string(
        "select=id%2Cname%2Ccategories%28name%29&name=eq.a+b%2Cc&status=in.%28open%2C%22a%2Cb%22%29"
        "&price=gt.1&price=lt.9&bad=%zz&empty=");
    std::vector<http::QueryParameter> expected = {{"select", "id,name,categories(name)"},
                                                  {"name", "eq.a b,c"},
                                                  {"status", "in.(open,\"a,b\")"},
                                                  {"price", "gt.1"},
                                                  {"price", "lt.9"},
                                                  {"bad", "%zz"},
                                                  {"empty", ""}};
    EXPECT_EQ(parameters, expected);
}

TEST(RestSelect, ReadsColumnsAliasesCastsJsonPathsAndNestedEmbeds) {
    // Covers every select form: alias:column, a ::cast, -> and ->> JSON paths, an embed with
    // alias, !hint and !inner, a nested embed, and *.
    auto items = parse_select(
        "id,label:name,price::text,meta->>color,meta->size->0,cat:categories!fk_cat!inner(name),"
        "order_lines(id,products(name)),*");
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].output_name(), "id");
    EXPECT_EQ(items[1].output_name(), "label");
    EXPECT_EQ(items[1].field.column, "name");
    EXPECT_EQ(items[2].cast, "text");
    // A JSON path takes the name of its last key, so meta->>color is output as color, and the ->>
    // step is marked as text.
    EXPECT_EQ(items[3].output_name(), "color");
    EXPECT_TRUE(items[3].field.path[0].as_text);
    EXPECT_EQ(items[4].field.path.size(), 2u);
    // meta->size->0 is named after its final step, 0, and its -> steps are not marked as text.
    EXPECT_EQ(items[4].output_name(), "0");
    EXPECT_FALSE(items[4].field.path[0].as_text);
    EXPECT_EQ(items[5].kind, SelectItem::Kind::Embed);
    EXPECT_EQ(items[5].relation, "categories");
    EXPECT_EQ(items[5].hint, "fk_cat");
    EXPECT_TRUE(items[5].inner);
    EXPECT_EQ(items[5].output_name(), "cat");
    // children holds the embed's own select list, so products is its second item, after id.
    EXPECT_EQ(items[6].children[1].relation, "products");
    EXPECT_EQ(items[7].kind, SelectItem::Kind::Star);
}

TEST(RestFilters, ReadOperatorsValuesListsAndNegation) {
    using Quantifier = FilterNode::Quantifier;
    struct Case {
        const char* text;
        Operator op;
        bool negated;
        std::string value;
        std::vector<std::string> list;
        Quantifier quantifier = Quantifier::None;
        std::string language = "";
    };
    // like and ilike turn * into %, is values are lowered, and in and the quantified forms fill
    // list instead of value, with surrounding quotes and backslash escapes removed. Everything
    // after the operator's dot is the value, further dots included (phfts gives a.b). The
    // text-search operators take an optional language in parentheses.
    const Case cases[] = {
        {"eq.a b,c", Operator::Eq, false, "a b,c", {}},
        {"neq.3", Operator::Neq, false, "3", {}},
        {"like.*pi*", Operator::Like, false, "%pi%", {}},
        {"ilike.PI*", Operator::Ilike, false, "PI%", {}},
        {"is.NULL", Operator::Is, false, "null", {}},
        {"not.is.null", Operator::Is, true, "null", {}},
        {"in.(open,\"a,b\",\"q\\\"x\")", Operator::In, false, "", {"open", "a,b", "q\"x"}},
        {"not.in.(1,2)", Operator::In, true, "", {"1", "2"}},
        {"in.()", Operator::In, false, "", {}},
        {"gte.2024-05-01T10:00:00+00:00", Operator::Gte, false, "2024-05-01T10:00:00+00:00", {}},
        {"cs.{a,b}", Operator::Contains, false, "{a,b}", {}},
        {"like(any).{a*,*b}", Operator::Like, false, "", {"a%", "%b"}, Quantifier::Any},
        {"not.ilike(all).{\"x,y*\",z}", Operator::Ilike, true, "", {"x,y%", "z"}, Quantifier::All},
        {"fts.pizza & queijo", Operator::FullText, false, "pizza & queijo", {}},
        {"plfts(portuguese).pão",
         Operator::PlainText,
         false,
         "pão",
         {},
         Quantifier::None,
         "portuguese"},
        {"phfts(simple).a.b", Operator::PhraseText, false, "a.b", {}, Quantifier::None, "simple"},
        {"wfts.\"a b\" -c", Operator::WebText, false, "\"a b\" -c", {}},
    };
    for (const auto& c : cases) {
        auto node = parse_condition(Field{"x", {}}, c.text);
        EXPECT_EQ(node.op, c.op) << c.text;
        EXPECT_EQ(node.negated, c.negated) << c.text;
        EXPECT_EQ(node.value, c.value) << c.text;
        EXPECT_EQ(node.list, c.list) << c.text;
        EXPECT_EQ(node.quantifier, c.quantifier) << c.text;
        EXPECT_EQ(node.language, c.language) << c.text;
    }
    // Refused: a quantifier on eq, an unknown quantifier, and a quantified value that is not in
    // braces.
    for (const char* refused : {"eq(any).{1}", "like(some).{a}", "like(any).a*"}) {
        EXPECT_THROW(parse_api_query({{"x", refused}}), RestError) << refused;
    }
}

TEST(RestFilters, ReadNestedLogicTrees) {
    // Commas inside nested parentheses and quoted values belong to the inner group, so the
    // top-level or has exactly three children.
    auto query =
        parse_api_query({{"or", "(a.eq.1,and(b.gt.2,c.in.(x,y)),not.or(d.is.null,e.eq.\"f,g\"))"}});
    // Filters are stored per embed level, and the empty key is the top-level table.
    const auto& groups = query.levels.at("").filters;
    ASSERT_EQ(groups.size(), 1u);
    const auto& top = groups[0];
    EXPECT_EQ(top.kind, FilterNode::Kind::Or);
    ASSERT_EQ(top.children.size(), 3u);
    EXPECT_EQ(top.children[0].field.column, "a");
    EXPECT_EQ(top.children[1].kind, FilterNode::Kind::And);
    EXPECT_EQ(top.children[1].children[1].list, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(top.children[2].negated);
    EXPECT_EQ(top.children[2].children[1].value, "f,g");
}

TEST(RestQuery, SendsEmbedModifiersToTheirLevelAndArgumentsApart) {
    // The order_lines. prefix sends order, limit and filters to that embed's level. p_team is
    // passed as an argument name, so it lands in arguments instead of becoming a filter.
    auto query = parse_api_query({{"order", "name.desc.nullslast,id"},
                                  {"order_lines.order", "id.desc"},
                                  {"order_lines.limit", "5"},
                                  {"order_lines.qty", "gt.1"},
                                  {"limit", "10"},
                                  {"offset", "20"},
                                  {"p_team", "42"},
                                  {"columns", "\"name\",\"price\""},
                                  {"on_conflict", "team_id,name"}},
                                 {"p_team"});
    const auto& top = query.levels.at("");
    ASSERT_EQ(top.order.size(), 2u);
    EXPECT_TRUE(top.order[0].descending);
    // name.desc.nullslast sets both the direction and where nulls go; the bare id keeps ascending
    // order.
    EXPECT_EQ(top.order[0].nulls, OrderTerm::Nulls::Last);
    EXPECT_FALSE(top.order[1].descending);
    EXPECT_EQ(top.limit, 10);
    EXPECT_EQ(top.offset, 20);
    const auto& lines = query.levels.at("order_lines");
    EXPECT_EQ(lines.limit, 5);
    EXPECT_EQ(lines.filters[0].field.column, "qty");
    EXPECT_EQ(query.arguments, (std::vector<http::QueryParameter>{{"p_team", "42"}}));
    // columns accepts quoted names and removes the quotes.
    EXPECT_EQ(*query.columns, (std::vector<std::string>{"name", "price"}));
    EXPECT_EQ(*query.on_conflict, (std::vector<std::string>{"team_id", "name"}));
    EXPECT_EQ(query.select.size(), 1u) << "no select means *";
}

TEST(RestQuery, RefusesWhatItCannotReadWithPgrst100) {
    // Each entry breaks one rule: a subquery, an unclosed embed, a statement separator, spread
    // syntax, an unknown or missing operator, an unclosed list or text after one, an unknown order
    // direction, a negative or non-numeric limit or offset, a logic group without parentheses or
    // with unbalanced ones, and SQL text in on_conflict or in a parameter name.
    const std::vector<http::QueryParameter> refused[] = {
        {{"select", "id,(select 1)"}},
        {{"select", "id,name("}},
        {{"select", "id;drop table x"}},
        {{"select", "...rel(a)"}},
        {{"id", "equals.1"}},
        {{"id", "eq"}},
        {{"id", "is.maybe"}},
        {{"id", "in.(1,2"}},
        {{"id", "in.(1,2)x"}},
        {{"order", "id.sideways"}},
        {{"order", "id;drop"}},
        {{"limit", "-1"}},
        {{"offset", "ten"}},
        {{"or", "a.eq.1"}},
        {{"or", "(a.eq.1"}},
        {{"or", "(a.eq.1),b.eq.2)"}},
        {{"on_conflict", "a);drop table x;--"}},
        {{"id;drop table x", "eq.1"}},
    };
    for (const auto& parameters : refused) {
        // Each entry has exactly one parameter, so the first one names the case in the failure
        // message.
        try {
            parse_api_query(parameters);
            ADD_FAILURE() << parameters[0].first << "=" << parameters[0].second << " was accepted";
        } catch (const RestError& error) {
            EXPECT_EQ(error.code(), "PGRST100") << parameters[0].second;
            // PGRST100 always goes with 400 Bad Request.
            EXPECT_EQ(error.status(), gastrovia::http::Status::bad_request);
        }
    }
}

// Each entry point of the grammar keeps the header's promise on its own,
// not only when reached through parse_api_query.
TEST(RestQuery, EveryParserRefusesWithPgrst100NamingWhatItRead) {
    struct Case {
        const char* what;
        std::function<void()> parse;
    };
    // Each lambda calls one parser directly with input it must refuse, and what is the word the
    // error message has to contain.
    const Case cases[] = {
        {"select", [] { parse_select("a,("); }},
        {"column", [] { parse_field("a b"); }},
        {"filter",
         [] {
             parse_condition(Field{"x", {}}, "eq(any).{1}");
         }},
        {"logic", [] { parse_logic_list("a.eq.1"); }},
        {"order", [] { parse_order("a.sideways"); }},
        {"columns", [] { parse_name_list("a,"); }},
    };
    for (const auto& c : cases) {
        try {
            c.parse();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const RestError& error) {
            EXPECT_EQ(error.code(), "PGRST100") << c.what;
            EXPECT_EQ(error.status(), http::Status::bad_request) << c.what;
            // The message must name the part of the grammar that refused the input, such as column
            // or order.
            EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
        }
    }
}

} // namespace
