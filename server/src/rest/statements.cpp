/*
 * Builds the single SQL statement and bound parameters for each REST read, insert, update and
 * delete. Each builder owns one db::Parameters list and hands it to a Selection, so filters,
 * embeds and paging bind into the same list that is returned with the text. A write runs as a
 * "pgrst_mutation" CTE whose returning rows carry every column plus a pgrst_inserted flag.
 * write_answer selects the requested entries over those rows, and answer_row folds any row set
 * into the one answer row of total, page_total, body and inserted.
 */
#include "rest/statements.h"

#include "db/sql_text.h"

#include <algorithm>

namespace gastrovia::rest {
namespace {

// Alias of the top-level relation. changed_rows reuses it for the CTE, so the column references
// Selection produces resolve the same way in reads and writes.
constexpr const char* k_top_alias = "t0";

std::string table_name(const RelationInfo& relation) {
    return "public." + db::quote_identifier(relation.name);
}

// Wraps the rows a statement produces (`rows`, one output column per
// select entry) into the answer row every statement shares.
std::string answer_row(const std::string& rows, const std::string& total,
                       Representation representation, const std::string& inserted) {
    // json_agg over zero rows yields null, so coalesce makes an empty result answer "[]"; with the
    // minimal representation no body is built at all.
    std::string body = representation == Representation::Full
                           ? "coalesce(json_agg(_r), '[]'::json)::text"
                           : "null::text";
    // page_total counts the rows after paging, while total is spliced in verbatim: a count
    // subquery, or the text "null".
    return "select " + total + "::bigint as total, count(*)::bigint as page_total, " + body +
           " as body, " + inserted + " as inserted from (" + rows + ") as _r";
}

// Output rows of a write: the select entries over the changed rows.
std::string changed_rows(Selection& selection, const ApiQuery& query,
                         const RelationInfo& relation) {
    // Reads the requested entries from the mutation's returned rows rather than the table, so each
    // reflects the row after the write.
    return "select " + selection.columns(relation, k_top_alias, query.select, "") +
           " from pgrst_mutation as " + k_top_alias;
}

std::string write_answer(Selection& selection, const ApiQuery& query, const RelationInfo& relation,
                         const std::string& mutation, const WriteOptions& options) {
    // bool_or is null when no row changed, so coalesce reports false; a write never counts a
    // total.
    return "with pgrst_mutation as (" + mutation + ") " +
           answer_row(changed_rows(selection, query, relation), "null", options.representation,
                      "(select coalesce(bool_or(pgrst_inserted), false) from pgrst_mutation)");
}

// An explicit `columns` list wins; otherwise the keys of all rows are merged in first-seen order,
// e.g. [{"a":1},{"b":2,"a":3}] gives [a, b]. Every name must be a column of the relation, else
// body_column throws. An empty array, or rows that are all empty objects, gives no names.
std::vector<std::string> insert_columns(const ApiQuery& query, const RelationInfo& relation,
                                        const nlohmann::json& rows) {
    std::vector<std::string> names;
    if (query.columns) {
        names = *query.columns;
    } else {
        for (const auto& row : rows) {
            for (const auto& [key, value] : row.items()) {
                if (std::find(names.begin(), names.end(), key) == names.end()) {
                    names.push_back(key);
                }
            }
        }
    }
    for (const auto& name : names) {
        body_column(relation, name);
    }
    return names;
}

// Fail adds no clause, so a duplicate key surfaces as the database's own error. Otherwise the
// target is the `on_conflict` list or else the primary key; an empty target or an unknown target
// column throws before any SQL is built.
std::string conflict_clause(const ApiQuery& query, const RelationInfo& relation,
                            const std::vector<std::string>& columns, Conflicts conflicts) {
    if (conflicts == Conflicts::Fail) {
        return "";
    }
    auto target = query.on_conflict.value_or(relation.primary_key);
    if (target.empty()) {
        throw errors::conflict_target_missing(relation.name);
    }
    std::string sql = " on conflict (";
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (!relation.column(target[i])) {
            throw errors::unknown_column(relation.name, target[i]);
        }
        sql += (i ? ", " : "") + db::quote_identifier(target[i]);
    }
    sql += ")";
    // With no inserted columns there is nothing to overwrite, so even Merge falls back to "do
    // nothing".
    if (conflicts == Conflicts::Ignore || columns.empty()) {
        return sql + " do nothing";
    }
    sql += " do update set ";
    // Merge overwrites exactly the inserted columns with the values the conflicting row proposed,
    // e.g. columns [a, b] give "a" = excluded."a", "b" = excluded."b".
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + db::quote_identifier(columns[i]) + " = excluded." +
               db::quote_identifier(columns[i]);
    }
    return sql;
}

} // namespace

// The returned reference points into `relation` and stays valid as long as it does.
const ColumnInfo& body_column(const RelationInfo& relation, const std::string& name) {
    const auto* column = relation.column(name);
    if (!column) {
        throw errors::unknown_body_column(relation.name, name);
    }
    return *column;
}

// The from-and-where text is reused for the exact count, so the count applies the same filters,
// without order or paging. It also reuses the same placeholders, so it adds no extra binds.
BuiltStatement build_read(const SchemaSnapshot& schema, const ApiQuery& query,
                          const RelationInfo& relation, const Page& page, Counting counting) {
    db::Parameters parameters;
    Selection selection(schema, query, parameters);
    auto where = selection.conditions(relation, k_top_alias, query.select, "");
    std::string from = " from " + table_name(relation) + " as " + k_top_alias + " where " + where;
    std::string rows = "select " + selection.columns(relation, k_top_alias, query.select, "") +
                       from + selection.order_by(relation, k_top_alias, "") +
                       selection.paging(page.limit, page.offset);
    // Without exact counting, total stays null and no count query runs.
    std::string total =
        counting == Counting::Exact ? "(select count(*)" + from + ")" : std::string("null");
    return {answer_row(rows, total, Representation::Full, "null::boolean"),
            std::move(parameters.values())};
}

// The whole array is bound as one JSON parameter. Each element becomes a row of the table's type
// via jsonb_populate_record, and "order by _x._n" keeps the rows in the body's order. With
// MissingKeys::Null an absent key simply arrives as null.
BuiltStatement build_insert(const SchemaSnapshot& schema, const ApiQuery& query,
                            const RelationInfo& relation, const nlohmann::json& rows,
                            const WriteOptions& options) {
    db::Parameters parameters;
    auto body = parameters.bind(rows.dump());
    auto columns = insert_columns(query, relation, rows);
    std::string mutation = "insert into " + table_name(relation) + " as " + k_top_alias;
    if (columns.empty()) {
        mutation += " default values";
    } else {
        std::string names;
        std::string values;
        for (const auto& name : columns) {
            auto quoted = db::quote_identifier(name);
            names += (names.empty() ? "" : ", ") + quoted;
            std::string value = "_p." + quoted;
            // The jsonb ? test tells a key that is absent from one that is explicitly null. Only
            // an absent key falls back to the column's default expression, or to null when the
            // column has none.
            if (options.missing == MissingKeys::Default) {
                // A key left out takes the column default, not null.
                const auto& column = body_column(relation, name);
                value = "case when _x._e ? " + parameters.bind(name) + " then " + value + " else " +
                        (column.default_sql.empty() ? "null" : column.default_sql) + " end";
            }
            values += (values.empty() ? "" : ", ") + value;
        }
        mutation += " (" + names + ") select " + values + " from jsonb_array_elements(" + body +
                    "::jsonb) with ordinality as _x(_e, _n) cross join lateral"
                    " jsonb_populate_record(null::" +
                    table_name(relation) + ", _x._e) as _p order by _x._n";
    }
    mutation += conflict_clause(query, relation, columns, options.conflicts);
    // In PostgreSQL a row inserted by this statement has xmax 0, while a row rewritten by "do
    // update" does not, so the flag separates inserts from merges.
    mutation += std::string(" returning ") + k_top_alias + ".*, (" + k_top_alias +
                ".xmax = 0) as pgrst_inserted";
    // The Selection binds after the body and key names. The insert itself has no where clause, so
    // only the output entries add parameters.
    Selection selection(schema, query, parameters);
    return {write_answer(selection, query, relation, mutation, options),
            std::move(parameters.values())};
}

// Changes are bound as one JSON object and turned into a row of the table's type, and each key
// sets its column from that row. Only the top-level filters apply, because no select items are
// passed and so no embed existence checks are built.
BuiltStatement build_update(const SchemaSnapshot& schema, const ApiQuery& query,
                            const RelationInfo& relation, const nlohmann::json& changes,
                            const WriteOptions& options) {
    db::Parameters parameters;
    auto body = parameters.bind(changes.dump());
    std::string assignments;
    for (const auto& [key, value] : changes.items()) {
        auto quoted = db::quote_identifier(body_column(relation, key).name);
        assignments += (assignments.empty() ? "" : ", ") + quoted + " = _p." + quoted;
    }
    Selection selection(schema, query, parameters);
    auto where = selection.conditions(relation, k_top_alias, {}, "");
    std::string mutation = "update " + table_name(relation) + " as " + k_top_alias + " set " +
                           assignments +
                           " from jsonb_populate_record(null::" + table_name(relation) + ", " +
                           body + "::jsonb) as _p where " + where + " returning " + k_top_alias +
                           ".*, false as pgrst_inserted";
    return {write_answer(selection, query, relation, mutation, options),
            std::move(parameters.values())};
}

// With no filters, conditions yields "true" and every row of the relation is deleted.
BuiltStatement build_delete(const SchemaSnapshot& schema, const ApiQuery& query,
                            const RelationInfo& relation, const WriteOptions& options) {
    db::Parameters parameters;
    Selection selection(schema, query, parameters);
    auto where = selection.conditions(relation, k_top_alias, {}, "");
    std::string mutation = "delete from " + table_name(relation) + " as " + k_top_alias +
                           " where " + where + " returning " + k_top_alias +
                           ".*, false as pgrst_inserted";
    return {write_answer(selection, query, relation, mutation, options),
            std::move(parameters.values())};
}

} // namespace gastrovia::rest
