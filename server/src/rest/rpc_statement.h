#pragma once

#include "rest/statements.h"

#include <nlohmann/json.hpp>
#include <string>

namespace gastrovia::rest {

// The overload of `name` that takes exactly the given argument names (those
// left out must have defaults), else one with a single unnamed json/jsonb
// parameter that takes the whole body. Null when none fits.
struct FunctionMatch {
    const FunctionInfo* function = nullptr;
    bool whole_body = false;
};
FunctionMatch find_function(const SchemaSnapshot& schema, const std::string& name,
                            const nlohmann::json& arguments);

// Calls the function with the arguments (a JSON object) converted to its
// parameter types by PostgreSQL itself. Row and set results honour select,
// filters, order and paging like a table.
BuiltStatement build_call(const SchemaSnapshot& schema, const ApiQuery& query,
                          const FunctionMatch& match, const nlohmann::json& arguments,
                          const Page& page);

} // namespace gastrovia::rest
