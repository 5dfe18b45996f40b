#pragma once

#include "http/query_string.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gastrovia::rest {

// One step into a JSON column: `->key` (json) or `->>key` (text).
struct JsonStep {
    std::string key;
    bool as_text = false;
};

// A column, possibly followed by a path into its JSON value.
struct Field {
    std::string column;
    std::vector<JsonStep> path;
};

// One entry of `select=`: `*`, a column (with alias and cast) or an embedded
// relation with its own entries.
struct SelectItem {
    enum class Kind { Star, Column, Embed };
    Kind kind = Kind::Star;
    Field field;
    std::string alias;
    std::string cast;
    std::string relation;
    std::string hint;
    bool inner = false;
    std::vector<SelectItem> children;

    // The key of this entry in the JSON output.
    std::string output_name() const;
};

enum class Operator {
    Eq,
    Neq,
    Gt,
    Gte,
    Lt,
    Lte,
    Like,
    Ilike,
    Match,
    Imatch,
    In,
    Is,
    Contains,
    ContainedIn,
    Overlaps,
    IsDistinct,
    // Full-text search: the value is read by to_tsquery, plainto_tsquery,
    // phraseto_tsquery or websearch_to_tsquery.
    FullText,
    PlainText,
    PhraseText,
    WebText
};

// A condition, or an and/or group of them, each possibly negated.
struct FilterNode {
    enum class Kind { Condition, And, Or };
    // `like(any).{a*,b*}`: the patterns are in `list`, any or all must match.
    enum class Quantifier { None, Any, All };
    Kind kind = Kind::Condition;
    bool negated = false;
    Field field;
    Operator op = Operator::Eq;
    Quantifier quantifier = Quantifier::None;
    // `fts(english).x`: the text search configuration, or empty for the
    // database's default.
    std::string language;
    std::string value;
    std::vector<std::string> list;
    std::vector<FilterNode> children;
};

struct OrderTerm {
    enum class Nulls { Default, First, Last };
    Field field;
    bool descending = false;
    Nulls nulls = Nulls::Default;
};

// Filters, order and paging of one level: the top level has the path "",
// an embed the names (or aliases) leading to it joined by '.'.
struct LevelModifiers {
    std::vector<FilterNode> filters;
    std::vector<OrderTerm> order;
    std::optional<long long> limit;
    std::optional<long long> offset;
};

// Everything the query string of a table or procedure request says.
struct ApiQuery {
    std::vector<SelectItem> select;
    bool select_given = false;
    std::map<std::string, LevelModifiers> levels;
    std::optional<std::vector<std::string>> columns;
    std::optional<std::vector<std::string>> on_conflict;
    // Parameters named like an argument of the procedure called by GET.
    std::vector<http::QueryParameter> arguments;

    const LevelModifiers* level(const std::string& path) const;
};

// Reads the query string's grammar. Throws RestError (PGRST100) with the
// platform's wording when something cannot be read. Names are not checked
// here: the planner checks every one against the schema cache.
ApiQuery parse_api_query(const std::vector<http::QueryParameter>& parameters,
                         const std::set<std::string>& argument_names = {});

// One parameter's value each; they throw RestError (PGRST100) alike.
std::vector<SelectItem> parse_select(const std::string& text);
FilterNode parse_condition(const Field& field, const std::string& text);
std::vector<FilterNode> parse_logic_list(const std::string& text);
std::vector<OrderTerm> parse_order(const std::string& text);
Field parse_field(const std::string& text);
// A list of names, each optionally in double quotes: `a,b` or `"a","b"`.
std::vector<std::string> parse_name_list(const std::string& text);

} // namespace gastrovia::rest
