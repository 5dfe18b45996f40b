/*
 * Builds statement text pieces: quoted identifiers, text array literals, and numbered placeholders
 * whose values are kept apart.
 */
#include "db/sql_text.h"

namespace gastrovia::db {

// NUL characters are dropped and each inner quote is doubled, so a"b becomes "a""b" and an empty
// name becomes "".
std::string quote_identifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '\0') {
            continue;
        }
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

// Each element is wrapped in double quotes, with backslash before any quote or backslash:
// {"a\"b","c"}. An empty vector gives {}.
std::string array_literal(const std::vector<std::string>& items) {
    std::string literal = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            literal.push_back(',');
        }
        literal.push_back('"');
        for (char c : items[i]) {
            if (c == '"' || c == '\\') {
                literal.push_back('\\');
            }
            literal.push_back(c);
        }
        literal.push_back('"');
    }
    literal.push_back('}');
    return literal;
}

// Placeholders are numbered from 1 in binding order, so the second bind returns "$2".
std::string Parameters::bind(std::string value) {
    m_values.emplace_back(std::move(value));
    return "$" + std::to_string(m_values.size());
}

} // namespace gastrovia::db
