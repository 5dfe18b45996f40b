#pragma once

#include "db/connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace gastrovia::db {

// The only way a name reaches statement text: in double quotes, with inner
// quotes doubled. Names are also checked against the schema cache before
// they get here; this makes even an unchecked name harmless.
std::string quote_identifier(std::string_view name);

// A PostgreSQL array literal of texts, each element quoted and escaped, for
// `= any($n)` with a bound parameter.
std::string array_literal(const std::vector<std::string>& items);

// Collects the values of one statement; each value gets a "$n" placeholder
// and travels apart from the text.
class Parameters {
public:
    std::string bind(std::string value);
    std::vector<db::Parameter>& values() { return m_values; }

private:
    std::vector<db::Parameter> m_values;
};

} // namespace gastrovia::db
