/*
 * Parses a subscription filter into AND-ed conditions and evaluates them against a row image.
 * parse_row_filter splits the text at top-level commas, parse_condition reads each
 * "column=[not.]op.value" piece, and unquote strips double quotes and backslash escapes from
 * values. matches looks up each condition's column, treating an absent column as NULL, and holds
 * and compare apply SQL-like logic in which a NULL or uncomparable value fails the condition.
 */
#include "realtime/row_filter.h"

#include "http/top_level_split.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

// The platform caps `in` lists; longer ones are refused, not truncated.
constexpr std::size_t k_max_in_values = 100;

// Matched exactly against the text between the optional "not." and the next dot.
constexpr std::array<std::pair<std::string_view, FilterOperator>, 8> k_operators{{
    {"eq", FilterOperator::Eq},
    {"neq", FilterOperator::Neq},
    {"lt", FilterOperator::Lt},
    {"lte", FilterOperator::Lte},
    {"gt", FilterOperator::Gt},
    {"gte", FilterOperator::Gte},
    {"in", FilterOperator::In},
    {"is", FilterOperator::Is},
}};

// Any fault reported by the splitter makes the caller reject the whole filter.
std::optional<std::vector<std::string_view>> split_top_level(std::string_view text) {
    auto split = http::split_top_level(text);
    if (split.fault != http::TopLevelSplit::Fault::None) {
        return std::nullopt;
    }
    return std::move(split.parts);
}

// A value as written: a double-quoted one loses its quotes and escapes.
std::optional<std::string> unquote(std::string_view text) {
    // An unquoted value passes unchanged unless it holds a stray quote, so "abc" passes and a"b
    // fails.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        if (text.find('"') != std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(text);
    }
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        // A backslash takes the next character literally, so "a\"b" in quotes yields a"b; a
        // backslash just before the closing quote is kept as a plain backslash.
        if (c == '\\' && i + 2 < text.size()) {
            c = text[++i];
        } else if (c == '"') {
            return std::nullopt;
        }
        value.push_back(c);
    }
    return value;
}

std::optional<FilterCondition> parse_condition(std::string_view text) {
    auto equals = text.find('=');
    // Text with no '=' or with nothing before it has no column and is rejected.
    if (equals == std::string_view::npos || equals == 0) {
        return std::nullopt;
    }
    FilterCondition condition;
    condition.column = std::string(text.substr(0, equals));
    auto rest = text.substr(equals + 1);
    if (rest.starts_with("not.")) {
        condition.negated = true;
        rest.remove_prefix(4);
    }
    // The operator ends at the first dot, so the value may hold dots, as in "price=gt.1.5" with
    // value "1.5".
    auto dot = rest.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    auto name = rest.substr(0, dot);
    auto value = rest.substr(dot + 1);
    bool known = false;
    for (const auto& [spelling, op] : k_operators) {
        if (spelling == name) {
            condition.op = op;
            known = true;
        }
    }
    if (!known) {
        return std::nullopt;
    }
    // Every operator but in takes a single value, and is accepts only null, true or false.
    if (condition.op != FilterOperator::In) {
        auto single = unquote(value);
        if (!single) {
            return std::nullopt;
        }
        if (condition.op == FilterOperator::Is && *single != "null" && *single != "true" &&
            *single != "false") {
            return std::nullopt;
        }
        condition.values.push_back(std::move(*single));
        return condition;
    }
    // in needs a parenthesised list such as "(new,ready)", split at top-level commas so quoted
    // items may hold commas; more than k_max_in_values items is refused.
    if (value.size() < 2 || value.front() != '(' || value.back() != ')') {
        return std::nullopt;
    }
    auto items = split_top_level(value.substr(1, value.size() - 2));
    if (!items || items->size() > k_max_in_values) {
        return std::nullopt;
    }
    for (auto item : *items) {
        auto single = unquote(item);
        if (!single) {
            return std::nullopt;
        }
        condition.values.push_back(std::move(*single));
    }
    return condition;
}

std::optional<double> as_number(const std::string& text) {
    double number = 0;
    // Succeeds only when from_chars consumes the whole text, so "7x" or "" yield nullopt.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// -1, 0 or 1 comparing a stored value with a filter value, or nullopt when
// they cannot be compared (SQL would say NULL: the row does not pass).
std::optional<int> compare(const json& stored, const std::string& wanted) {
    auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (stored.is_null()) {
        return std::nullopt;
    }
    // Numbers compare as doubles, so stored 7 against "7.0" gives 0; booleans accept
    // true/t/false/f with false ordered first; strings compare bytewise; arrays and objects
    // compare their serialized text.
    if (stored.is_number()) {
        auto number = as_number(wanted);
        if (!number) {
            return std::nullopt;
        }
        return order(stored.get<double>(), *number);
    }
    if (stored.is_boolean()) {
        bool is_true = wanted == "true" || wanted == "t";
        if (!is_true && wanted != "false" && wanted != "f") {
            return std::nullopt;
        }
        return order(stored.get<bool>(), is_true);
    }
    if (stored.is_string()) {
        return order(stored.get_ref<const std::string&>(), wanted);
    }
    return order(stored.dump(), wanted);
}

bool holds(const FilterCondition& condition, const json& stored) {
    if (condition.op == FilterOperator::Is) {
        // is goes by JSON type: null matches only JSON null, and true or false match only a stored
        // boolean of that value, so a stored string "true" fails.
        const auto& wanted = condition.values.front();
        if (wanted == "null") {
            return stored.is_null();
        }
        return stored.is_boolean() && stored.get<bool>() == (wanted == "true");
    }
    if (condition.op == FilterOperator::In) {
        // in passes when any listed value compares equal; uncomparable items simply do not match.
        for (const auto& wanted : condition.values) {
            if (compare(stored, wanted) == 0) {
                return true;
            }
        }
        return false;
    }
    auto order = compare(stored, condition.values.front());
    if (!order) {
        return false;
    }
    switch (condition.op) {
    case FilterOperator::Eq:
        return *order == 0;
    case FilterOperator::Neq:
        return *order != 0;
    case FilterOperator::Lt:
        return *order < 0;
    case FilterOperator::Lte:
        return *order <= 0;
    case FilterOperator::Gt:
        return *order > 0;
    case FilterOperator::Gte:
        return *order >= 0;
    case FilterOperator::In:
    case FilterOperator::Is:
        break;
    }
    return false;
}

} // namespace

bool RowFilter::matches(const json& row) const {
    for (const auto& condition : m_conditions) {
        // A shared JSON null stands in for a column missing from the row, so it is tested as a
        // NULL.
        static const json k_absent;
        auto found = row.find(condition.column);
        const json& stored = found == row.end() ? k_absent : *found;
        // A negated test of a NULL stays unknown in SQL, so it fails too.
        bool passes = holds(condition, stored);
        if (condition.negated) {
            // Negation flips the result except on NULL: "not.eq.5" on NULL stays false, while
            // "not.is.null" is flipped as is, passing for 5 and failing for NULL.
            passes = !passes && (condition.op == FilterOperator::Is || !stored.is_null());
        }
        if (!passes) {
            return false;
        }
    }
    return true;
}

std::variant<RowFilter, FilterParseError> parse_row_filter(std::string_view text) {
    // The same message, quoting the whole filter text, is returned for any piece that fails to
    // parse.
    auto failure = FilterParseError{"Error parsing `filter` params: " + std::string(text)};
    auto parts = split_top_level(text);
    if (!parts) {
        return failure;
    }
    std::vector<FilterCondition> conditions;
    for (auto part : *parts) {
        auto condition = parse_condition(part);
        if (!condition) {
            return failure;
        }
        conditions.push_back(std::move(*condition));
    }
    return RowFilter(std::move(conditions));
}

} // namespace gastrovia::realtime
