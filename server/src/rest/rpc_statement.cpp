/*
 * Resolves a call under `rpc/` to one overload in the schema snapshot and builds a single
 * statement that runs it. find_function walks the overloads that share the name. It prefers one
 * whose named parameters fit the request's keys, and keeps a lone unnamed json/jsonb parameter
 * only as a fallback. build_call passes the arguments as one bound JSON document, which
 * jsonb_to_record unpacks into typed columns so PostgreSQL does the conversion. It then wraps the
 * function's rows in an outer select that yields the total, page_total, body (JSON text) and
 * inserted columns. Row results go through Selection, so select, filters, order and paging apply
 * to them.
 */
#include "rest/rpc_statement.h"

#include "db/sql_text.h"

#include <algorithm>

namespace gastrovia::rest {
namespace {

// True only for exactly one parameter that has no name and is typed json or jsonb; such a function
// receives the request body unchanged.
bool takes_whole_body(const FunctionInfo& function) {
    return function.arguments.size() == 1 && function.arguments.front().name.empty() &&
           (function.arguments.front().type == "json" ||
            function.arguments.front().type == "jsonb");
}

// There are two checks: every key of the request must name a parameter, and every parameter
// without a default must be present. Example: f(a int, b int default 0) accepts {"a":1} and
// {"a":1,"b":2} but rejects {"b":2} and {"a":1,"c":3}. An empty object fits a function whose
// parameters all have defaults.
bool takes_named(const FunctionInfo& function, const nlohmann::json& arguments) {
    for (const auto& [key, value] : arguments.items()) {
        auto found = std::find_if(function.arguments.begin(), function.arguments.end(),
                                  [&](const auto& argument) { return argument.name == key; });
        if (found == function.arguments.end()) {
            return false;
        }
    }
    return std::all_of(function.arguments.begin(), function.arguments.end(),
                       [&](const auto& argument) {
                           return argument.has_default || arguments.contains(argument.name);
                       });
}

// The rows a row-returning function yields, seen as a relation: its table
// when it returns one, else its OUT/TABLE columns.
RelationInfo result_relation(const SchemaSnapshot& schema, const FunctionInfo& function) {
    // result_relation is empty when the function does not return the row type of a relation in
    // public, and an empty name finds no relation.
    if (const auto* table = schema.relation(function.result_relation)) {
        return *table;
    }
    // Builds a relation named after the function, made of its OUT/TABLE columns and without
    // primary or unique keys, so column checks run against those columns.
    return {function.name, function.out_columns, {}, {}};
}

} // namespace

FunctionMatch find_function(const SchemaSnapshot& schema, const std::string& name,
                            const nlohmann::json& arguments) {
    // The multimap yields every overload with this name, in the order the catalogue listed them.
    auto [first, last] = schema.functions.equal_range(name);
    FunctionMatch fallback;
    for (auto it = first; it != last; ++it) {
        // The first overload that takes the named arguments wins at once, even if a whole-body
        // overload came before it.
        if (takes_named(it->second, arguments)) {
            return {&it->second, false};
        }
        // A later whole-body overload replaces an earlier one as the fallback. If neither kind
        // fits, the returned match has a null function.
        if (takes_whole_body(it->second)) {
            fallback = {&it->second, true};
        }
    }
    return fallback;
}

BuiltStatement build_call(const SchemaSnapshot& schema, const ApiQuery& query,
                          const FunctionMatch& match, const nlohmann::json& arguments,
                          const Page& page) {
    // match.function must not be null, so callers check find_function's result first.
    const auto& function = *match.function;
    db::Parameters parameters;
    // The name is quoted and qualified with public, so only functions of the exposed schema are
    // called.
    std::string call = "public." + db::quote_identifier(function.name) + "(";
    std::string source; // the typed arguments, when there are any
    if (match.whole_body) {
        // The whole body is bound as one text parameter and cast to the catalogue's type, e.g.
        // `public."f"($1::jsonb)`.
        call += parameters.bind(arguments.dump()) + "::" + function.arguments.front().type + ")";
    } else {
        std::string definitions;
        std::string named;
        // Walks the parameters in declaration order and skips those absent from the request so
        // that their defaults apply. Named notation (`:=`) allows the skipped ones to sit
        // anywhere.
        for (const auto& argument : function.arguments) {
            if (!arguments.contains(argument.name)) {
                continue;
            }
            auto quoted = db::quote_identifier(argument.name);
            // The type text comes from the catalogue, never from the request.
            definitions += (definitions.empty() ? "" : ", ") + quoted + " " + argument.type;
            // Each present argument becomes `"a" := _a."a"` and reads the record column of the
            // same name.
            named += (named.empty() ? "" : ", ") + quoted + " := _a." + quoted;
        }
        call += named + ")";
        // A call without arguments stands alone and binds no parameter.
        if (!definitions.empty()) {
            // Bound only when used: PostgreSQL refuses a parameter it cannot type.
            source = "jsonb_to_record(" + parameters.bind(arguments.dump()) + "::jsonb) as _a(" +
                     definitions + ")";
        }
    }
    // When arguments exist, the record comes first and the call is joined laterally so it can read
    // _a's columns, e.g. ` from jsonb_to_record($1::jsonb) as _a("x" integer) cross join lateral
    // public."f"("x" := _a."x") as _v(pgrst_value)`.
    auto from = [&](const std::string& alias) {
        return " from " + (source.empty() ? "" : source + " cross join lateral ") + call + " as " +
               alias;
    };

    // Selection binds into this same parameter list, after any arguments bound above.
    Selection selection(schema, query, parameters);
    std::string rows;
    std::string value;
    switch (function.returns) {
    case FunctionInfo::Returns::Nothing:
        // A void function runs once, or once per record row. The outer count then sees one row and
        // body is null.
        rows = "select " + call + (source.empty() ? "" : " from " + source);
        value = "null::text";
        break;
    case FunctionInfo::Returns::Scalar:
    case FunctionInfo::Returns::SetOfScalars:
        rows = "select _v.pgrst_value" + from("_v(pgrst_value)") +
               selection.paging(page.limit, page.offset);
        // A scalar result becomes the first element of the aggregated JSON array, and body is null
        // if paging left no row. A set of scalars becomes a JSON array, which is '[]' when empty.
        value = function.returns == FunctionInfo::Returns::Scalar
                    ? "(array_agg(to_json(_r.pgrst_value)))[1]::text"
                    : "coalesce(json_agg(_r.pgrst_value), '[]'::json)::text";
        break;
    case FunctionInfo::Returns::Row:
    case FunctionInfo::Returns::SetOfRows: {
        // The returned table or the OUT columns shape the rows, so select, filters and order may
        // name those columns.
        auto relation = result_relation(schema, function);
        rows = "select " + selection.columns(relation, "t0", query.select, "") + from("t0") +
               " where " + selection.conditions(relation, "t0", query.select, "") +
               selection.order_by(relation, "t0", "") + selection.paging(page.limit, page.offset);
        value = "coalesce(json_agg(_r), '[]'::json)::text";
        break;
    }
    }
    // total is always null here and inserted is null. page_total counts the rows left after
    // paging, and the bound values move out with the statement.
    return {"select null::bigint as total, count(*)::bigint as page_total, " + value +
                " as body, null::boolean as inserted from (" + rows + ") as _r",
            std::move(parameters.values())};
}

} // namespace gastrovia::rest
