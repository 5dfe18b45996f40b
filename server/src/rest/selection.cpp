/*
 * Turns the parsed query into SQL fragments for one relation and its embedded resources. It checks
 * every column name against the snapshot and binds every request value as a parameter. A Selection
 * serves one statement, holding the schema, the query and that statement's parameter list.
 * Embedding recurses: columns calls embed, which builds a correlated subquery through embed_source
 * and then calls columns and conditions again for the child. The child's level is the dotted path,
 * and the query keeps that level's filters, order and paging under it. Inner embeds and `is.null`
 * filters on an embed reuse the same source as an exists test.
 */
#include "rest/selection.h"

#include "rest/relationships.h"

#include <algorithm>
#include <map>

namespace gastrovia::rest {
namespace {

// Casts a select entry may ask for; anything else is refused rather than
// written into the statement.
const std::map<std::string, std::string, std::less<>> k_casts = {
    {"text", "text"},           {"varchar", "varchar"},
    {"int", "integer"},         {"integer", "integer"},
    {"int2", "smallint"},       {"int4", "integer"},
    {"int8", "bigint"},         {"bigint", "bigint"},
    {"smallint", "smallint"},   {"numeric", "numeric"},
    {"decimal", "numeric"},     {"real", "real"},
    {"float4", "real"},         {"float8", "double precision"},
    {"bool", "boolean"},        {"boolean", "boolean"},
    {"json", "json"},           {"jsonb", "jsonb"},
    {"date", "date"},           {"time", "time"},
    {"timestamp", "timestamp"}, {"timestamptz", "timestamptz"},
    {"uuid", "uuid"},
};

// Only the binary operators have text here. condition writes In, Is and the text search operators
// itself, and any of them reaching this point would yield " = ".
const char* comparison_of(Operator op) {
    switch (op) {
    case Operator::Eq:
        return " = ";
    case Operator::Neq:
        return " <> ";
    case Operator::Gt:
        return " > ";
    case Operator::Gte:
        return " >= ";
    case Operator::Lt:
        return " < ";
    case Operator::Lte:
        return " <= ";
    case Operator::Like:
        return " like ";
    case Operator::Ilike:
        return " ilike ";
    case Operator::Match:
        return " ~ ";
    case Operator::Imatch:
        return " ~* ";
    case Operator::Contains:
        return " @> ";
    case Operator::ContainedIn:
        return " <@ ";
    case Operator::Overlaps:
        return " && ";
    case Operator::IsDistinct:
        return " is distinct from ";
    case Operator::In:
    case Operator::Is:
    case Operator::FullText:
    case Operator::PlainText:
    case Operator::PhraseText:
    case Operator::WebText:
        break;
    }
    return " = ";
}

// The function reading a text search operator's value, or null for other
// operators.
const char* text_search_parser(Operator op) {
    switch (op) {
    case Operator::FullText:
        return "to_tsquery";
    case Operator::PlainText:
        return "plainto_tsquery";
    case Operator::PhraseText:
        return "phraseto_tsquery";
    case Operator::WebText:
        return "websearch_to_tsquery";
    default:
        return nullptr;
    }
}

// A path key made only of digits is an array index, cast to int so that `->` picks an element. Any
// other key is cast to text and picks an object field. An empty key is never an index.
bool is_index(const std::string& key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Finds an embed by its output name, so that a filter can name an embedded resource.
const SelectItem* embed_named(const std::vector<SelectItem>& items, const std::string& name) {
    for (const auto& item : items) {
        if (item.kind == SelectItem::Kind::Embed && item.output_name() == name) {
            return &item;
        }
    }
    return nullptr;
}

// "a.x = b.y and ..." over two equally long column lists.
std::string columns_equal(const std::string& left_alias, const std::vector<std::string>& left,
                          const std::string& right_alias, const std::vector<std::string>& right) {
    // Pairs the columns by position and stops at the shorter list. Example: ("t1", {a,b}, "t0",
    // {x,y}) gives `t1."a" = t0."x" and t1."b" = t0."y"`.
    std::string sql;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        sql += (sql.empty() ? "" : " and ") + left_alias + "." + db::quote_identifier(left[i]) +
               " = " + right_alias + "." + db::quote_identifier(right[i]);
    }
    return sql;
}

} // namespace

// Builds the level key of a nested embed: "" plus "orders" gives "orders", and "orders" plus
// "items" gives "orders.items".
std::string join_path(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

Selection::Selection(const SchemaSnapshot& schema, const ApiQuery& query,
                     db::Parameters& parameters)
    : m_schema(schema), m_query(query), m_parameters(parameters) {}

// Each call returns a fresh alias, so nested and sibling subqueries never shadow one another.
std::string Selection::next_alias() {
    return "t" + std::to_string(m_next_alias++);
}

std::string Selection::operand(const RelationInfo& relation, const std::string& alias,
                               const Field& field) {
    // The column name is checked against the catalogue before it enters SQL. JSON path keys are
    // not checked, because they are bound as parameters.
    if (!relation.column(field.column)) {
        throw errors::unknown_column(relation.name, field.column);
    }
    std::string sql = alias + "." + db::quote_identifier(field.column);
    for (const auto& step : field.path) {
        // `->>` yields text and `->` keeps json, and each step applies to the previous result,
        // e.g. `t0."data"->($1::text)->>($2::int)`.
        sql += step.as_text ? "->>" : "->";
        sql += "(" + m_parameters.bind(step.key) + (is_index(step.key) ? "::int)" : "::text)");
    }
    return sql;
}

std::string Selection::columns(const RelationInfo& relation, const std::string& alias,
                               const std::vector<SelectItem>& items, const std::string& path) {
    std::string sql;
    auto append = [&](const std::string& part) { sql += (sql.empty() ? "" : ", ") + part; };
    for (const auto& item : items) {
        switch (item.kind) {
        // `*` expands to the catalogue's columns in attribute order, under their own names.
        case SelectItem::Kind::Star:
            for (const auto& column : relation.columns) {
                append(alias + "." + db::quote_identifier(column.name));
            }
            break;
        case SelectItem::Kind::Column: {
            auto expression = operand(relation, alias, item.field);
            if (!item.cast.empty()) {
                // Only the listed casts are written, each under its canonical type name; for
                // example `int` becomes `::integer`.
                auto cast = k_casts.find(item.cast);
                if (cast == k_casts.end()) {
                    throw errors::unreadable_query("\"failed to parse select parameter\"",
                                                   "unsupported cast to \"" + item.cast + "\"");
                }
                expression = "(" + expression + ")::" + cast->second;
            }
            append(expression + " as " + db::quote_identifier(item.output_name()));
            break;
        }
        case SelectItem::Kind::Embed:
            // Each embed becomes a scalar subquery in the select list that yields JSON under its
            // output name.
            append(embed(relation, alias, item, path) + " as " +
                   db::quote_identifier(item.output_name()));
            break;
        }
    }
    return sql;
}

Selection::EmbedSource Selection::embed_source(const RelationInfo& parent,
                                               const std::string& parent_alias,
                                               const SelectItem& item, const std::string& path) {
    // find_relationship also receives the hint; whatever it throws passes straight through.
    auto relationship = find_relationship(m_schema, parent.name, item.relation, item.hint);
    EmbedSource source;
    source.child = m_schema.relation(item.relation);
    if (!source.child) {
        throw errors::unknown_relation(item.relation);
    }
    // The child's alias is taken before the link is built, because the link refers to it.
    source.to_many = relationship.to_many();
    source.alias = next_alias();
    const auto& key = *relationship.key;
    std::string link;
    switch (relationship.cardinality) {
    case Relationship::Cardinality::ManyToOne:
        // Many-to-one means the parent holds the key. Example: orders.customer_id referencing
        // customers.id gives `t1."id" = t0."customer_id"`.
        link = columns_equal(source.alias, key.referenced_columns, parent_alias, key.columns);
        break;
    case Relationship::Cardinality::OneToMany:
    case Relationship::Cardinality::OneToOne:
        // For one-to-many and one-to-one the child holds the key that points at the parent.
        link = columns_equal(source.alias, key.columns, parent_alias, key.referenced_columns);
        break;
    case Relationship::Cardinality::ManyToMany: {
        // A semi-join: a pair listed twice in the junction still embeds once.
        const auto& to_child = *relationship.junction_to_child;
        // The junction gets its own alias so that it cannot clash with the child's.
        auto junction_alias = next_alias();
        // key is the junction's key to the parent, and to_child is its key to the child.
        link = "exists (select 1 from public." + db::quote_identifier(key.table) + " as " +
               junction_alias + " where " +
               columns_equal(junction_alias, key.columns, parent_alias, key.referenced_columns) +
               " and " +
               columns_equal(junction_alias, to_child.columns, source.alias,
                             to_child.referenced_columns) +
               ")";
        break;
    }
    }
    // The child's filters, order and paging are looked up under this dotted level key.
    auto child_path = join_path(path, item.output_name());
    // source.sql begins at FROM, so embed can put a select list in front of it and embed_exists
    // can put `select 1`.
    source.sql = "from public." + db::quote_identifier(source.child->name) + " as " + source.alias +
                 " where " + link + " and " +
                 conditions(*source.child, source.alias, item.children, child_path);
    return source;
}

std::string Selection::embed(const RelationInfo& parent, const std::string& parent_alias,
                             const SelectItem& item, const std::string& path) {
    auto source = embed_source(parent, parent_alias, item, path);
    auto child_path = join_path(path, item.output_name());
    std::string rows = "select " + columns(*source.child, source.alias, item.children, child_path) +
                       " " + source.sql;
    // A to-one embed yields one JSON object, or null when nothing matches. `limit 1` caps it, and
    // order and paging are not applied.
    if (!source.to_many) {
        return "(select row_to_json(_e) from (" + rows + " limit 1) as _e)";
    }
    // level is null when the query sets nothing for this embed. order_by then returns nothing as
    // well, and paging is skipped.
    const auto* level = m_query.level(child_path);
    rows += order_by(*source.child, source.alias, child_path);
    if (level) {
        rows += paging(level->limit, level->offset.value_or(0));
    }
    // A to-many embed yields a JSON array, which is '[]' rather than null when no child matches.
    return "(select coalesce(json_agg(_e), '[]'::json) from (" + rows + ") as _e)";
}

std::string Selection::embed_exists(const RelationInfo& relation, const std::string& alias,
                                    const SelectItem& item, const std::string& path) {
    // Uses the same correlated source as embed, but only tests whether a row exists.
    return "exists (select 1 " + embed_source(relation, alias, item, path).sql + ")";
}

std::string Selection::conditions(const RelationInfo& relation, const std::string& alias,
                                  const std::vector<SelectItem>& items, const std::string& path) {
    std::vector<std::string> parts;
    // The filters of this level and one exists test for each inner embed are joined with and.
    if (const auto* level = m_query.level(path)) {
        for (const auto& filter : level->filters) {
            parts.push_back(condition(relation, alias, filter, items, path));
        }
    }
    for (const auto& item : items) {
        if (item.kind == SelectItem::Kind::Embed && item.inner) {
            parts.push_back(embed_exists(relation, alias, item, path));
        }
    }
    if (parts.empty()) {
        // "true" keeps the clause valid, because build_call and embed_source always write `where`
        // before it.
        return "true";
    }
    std::string sql;
    for (const auto& part : parts) {
        sql += (sql.empty() ? "" : " and ") + part;
    }
    return sql;
}

std::string Selection::condition(const RelationInfo& relation, const std::string& alias,
                                 const FilterNode& node, const std::vector<SelectItem>& items,
                                 const std::string& path) {
    std::string sql;
    // And and Or nodes recurse over their children, and an empty group becomes (true).
    if (node.kind != FilterNode::Kind::Condition) {
        const char* joiner = node.kind == FilterNode::Kind::And ? " and " : " or ";
        for (const auto& child : node.children) {
            sql += (sql.empty() ? "" : joiner) + condition(relation, alias, child, items, path);
        }
        sql = "(" + (sql.empty() ? std::string("true") : sql) + ")";
    } else if (const auto* embedded = embed_named(items, node.field.column);
               embedded && node.field.path.empty() && !relation.column(node.field.column)) {
        // `embed=is.null` / `embed=not.is.null`: keep parents without / with
        // a matching embedded row.
        if (node.op != Operator::Is || node.value != "null") {
            throw errors::unreadable_query(
                "\"failed to parse filter (" + node.field.column + ")\"",
                "an embedded resource can only be filtered with is.null");
        }
        // `is.null` keeps the parents with no matching embedded row. A negated node adds a second
        // not, which keeps the parents that have one.
        sql = "not " + embed_exists(relation, alias, *embedded, path);
    } else {
        auto left = operand(relation, alias, node.field);
        if (node.op == Operator::Is) {
            sql = left + " is " + node.value; // one of four checked keywords
        } else if (node.op == Operator::In) {
            // The whole list is bound as a single array literal, so a list of any length uses one
            // parameter.
            sql = left + " = any(" + m_parameters.bind(db::array_literal(node.list)) + ")";
        } else if (node.quantifier != FilterNode::Quantifier::None) {
            // Example: Eq with Any over {a,b} gives `left = any($n::text[])`.
            sql = left + comparison_of(node.op) +
                  (node.quantifier == FilterNode::Quantifier::Any ? "any(" : "all(") +
                  m_parameters.bind(db::array_literal(node.list)) + "::text[])";
        } else if (const char* parser = text_search_parser(node.op)) {
            // Plain text is read with the same configuration as the query,
            // else its words and the query's would be stemmed differently.
            std::string language;
            // Without a language, left is used as it is and the parser uses the default
            // configuration.
            if (!node.language.empty()) {
                language = m_parameters.bind(node.language) + "::regconfig, ";
                // A tsvector column is matched directly; any other column, or a JSON path, is
                // converted with the given configuration. column() cannot be null here, because
                // operand has already checked the column.
                if (!node.field.path.empty() ||
                    relation.column(node.field.column)->type != "tsvector") {
                    left = "to_tsvector(" + language + left + ")";
                }
            }
            // With a language the one bound value serves twice, e.g. `to_tsvector($1::regconfig,
            // t0."body") @@ plainto_tsquery($1::regconfig, $2)`.
            sql = left + " @@ " + parser + "(" + language + m_parameters.bind(node.value) + ")";
        } else {
            // Every other operator compares against the value, bound as a parameter.
            sql = left + comparison_of(node.op) + m_parameters.bind(node.value);
        }
    }
    // Negation wraps the whole condition, whether a group, an embed test or a comparison.
    return node.negated ? "not " + sql : sql;
}

std::string Selection::order_by(const RelationInfo& relation, const std::string& alias,
                                const std::string& path) {
    // When this level sets no order the result is an empty string, and the rows come in whatever
    // order the database returns.
    const auto* level = m_query.level(path);
    if (!level || level->order.empty()) {
        return "";
    }
    std::string sql;
    for (const auto& term : level->order) {
        // Each term goes through operand, so order columns are checked as well and may follow JSON
        // paths.
        sql += (sql.empty() ? " order by " : ", ") + operand(relation, alias, term.field) +
               (term.descending ? " desc" : " asc");
        // With Default the placement of nulls is left to PostgreSQL: last for asc, first for desc.
        if (term.nulls != OrderTerm::Nulls::Default) {
            sql += term.nulls == OrderTerm::Nulls::First ? " nulls first" : " nulls last";
        }
    }
    return sql;
}

// The limit and the offset are bound as parameters, and an offset of 0 or less writes nothing.
// Example: limit 10 with offset 20 gives ` limit $n offset $m`.
std::string Selection::paging(const std::optional<long long>& limit, long long offset) {
    std::string sql;
    if (limit) {
        sql += " limit " + m_parameters.bind(std::to_string(*limit));
    }
    if (offset > 0) {
        sql += " offset " + m_parameters.bind(std::to_string(offset));
    }
    return sql;
}

} // namespace gastrovia::rest
