#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gastrovia::realtime {

enum class FilterOperator { Eq, Neq, Lt, Lte, Gt, Gte, In, Is };

// One `column=op.value` condition of a subscription filter.
struct FilterCondition {
    std::string column;
    FilterOperator op = FilterOperator::Eq;
    bool negated = false;
    std::vector<std::string> values; // one value, or the list of `in`
};

// A subscription's row filter: every condition must hold (comma = AND).
// An empty filter lets every row through.
class RowFilter {
public:
    RowFilter() = default;
    explicit RowFilter(std::vector<FilterCondition> conditions)
        : m_conditions(std::move(conditions)) {}

    // Whether the row image (a JSON object of column values) passes.
    bool matches(const nlohmann::json& row) const;
    const std::vector<FilterCondition>& conditions() const { return m_conditions; }

private:
    std::vector<FilterCondition> m_conditions;
};

struct FilterParseError {
    std::string message;
};

// Reads the client's filter text, e.g. "team_id=eq.7", "status=in.(new,ready)",
// "id=gt.0,id=lt.100" or "name=eq.\"a, b\"". Values may be double-quoted with
// backslash escapes, as the client quotes values holding , ( ) " or \.
std::variant<RowFilter, FilterParseError> parse_row_filter(std::string_view text);

} // namespace gastrovia::realtime
