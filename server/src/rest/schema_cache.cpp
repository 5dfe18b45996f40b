/*
 * Reads the exposed schema from the PostgreSQL catalogue and keeps the latest snapshot behind a
 * mutex. A single query on a pooled connection returns the relations, foreign keys and functions
 * as one JSON document, and parse_schema_document turns that document into a SchemaSnapshot. The
 * cache hands out shared pointers to const snapshots, so a request keeps the snapshot it took
 * while a reload swaps in a new one. current loads lazily, reload always loads, and
 * reload_if_stale loads only when the last load is at least a second old. All three load under the
 * same lock, so a slow catalogue query holds up the others.
 */
#include "rest/schema_cache.h"

#include <nlohmann/json.hpp>

namespace gastrovia::rest {
namespace {

// One round trip for the whole exposed schema, as one JSON document.
constexpr const char* k_catalogue_query = R"sql(
with exposed as (select oid from pg_namespace where nspname = 'public')
select json_build_object(
  'relations', coalesce((
    select json_agg(json_build_object(
      'name', c.relname,
      'columns', coalesce((
        select json_agg(json_build_object(
          'name', a.attname,
          'type', format_type(a.atttypid, a.atttypmod),
          'default', case
            when a.attidentity <> '' then
              'nextval(' || quote_literal(pg_get_serial_sequence(
                c.oid::regclass::text, a.attname)) || '::regclass)'
            else pg_get_expr(d.adbin, d.adrelid) end
        ) order by a.attnum)
        from pg_attribute a
        left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
        where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped), '[]'),
      'primary_key', coalesce((
        select json_agg(a.attname order by array_position(i.indkey::int2[], a.attnum))
        from pg_index i
        join pg_attribute a on a.attrelid = i.indrelid and a.attnum = any(i.indkey::int2[])
        where i.indrelid = c.oid and i.indisprimary), '[]'),
      'unique_keys', coalesce((
        select json_agg((
          select json_agg(a.attname order by k.n)
          from unnest(i.indkey::int2[]) with ordinality k(attnum, n)
          join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum))
        from pg_index i
        where i.indrelid = c.oid and i.indisunique and i.indpred is null
          and i.indexprs is null), '[]')))
    from pg_class c
    where c.relnamespace in (select oid from exposed) and c.relkind in ('r', 'v', 'm', 'f', 'p')),
    '[]'),
  'foreign_keys', coalesce((
    select json_agg(json_build_object(
      'name', con.conname,
      'table', child.relname,
      'columns', (select json_agg(a.attname order by k.n)
                  from unnest(con.conkey) with ordinality k(attnum, n)
                  join pg_attribute a on a.attrelid = con.conrelid and a.attnum = k.attnum),
      'referenced_table', parent.relname,
      'referenced_columns', (select json_agg(a.attname order by k.n)
                  from unnest(con.confkey) with ordinality k(attnum, n)
                  join pg_attribute a on a.attrelid = con.confrelid and a.attnum = k.attnum),
      'unique', exists (
        select from pg_index i
        where i.indrelid = con.conrelid and i.indisunique
          and i.indkey::int2[] @> con.conkey and i.indkey::int2[] <@ con.conkey)))
    from pg_constraint con
    join pg_class child on child.oid = con.conrelid
    join pg_class parent on parent.oid = con.confrelid
    where con.contype = 'f'
      and child.relnamespace in (select oid from exposed)
      and parent.relnamespace in (select oid from exposed)), '[]'),
  'functions', coalesce((
    select json_agg(json_build_object(
      'name', p.proname,
      'set', p.proretset,
      'kind', case
        when t.oid = 'void'::regtype then 'void'
        when t.typtype = 'c' or t.oid = 'record'::regtype then 'row'
        else 'scalar' end,
      'defaults', p.pronargdefaults,
      'relation', (select r.relname from pg_class r
                   where r.oid = t.typrelid and r.relnamespace in (select oid from exposed)),
      'out_columns', coalesce((
        select json_agg(json_build_object(
          'name', p.proargnames[k.n], 'type', format_type(k.type, null)) order by k.n)
        from unnest(p.proallargtypes) with ordinality k(type, n)
        where p.proargmodes[k.n] in ('o', 'b', 't')), '[]'),
      'arguments', coalesce((
        select json_agg(json_build_object(
          'name', coalesce(p.proargnames[k.n], ''),
          'type', format_type(k.type, null)) order by k.n)
        from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) with ordinality k(type, n)
        where p.proargmodes is null or p.proargmodes[k.n] in ('i', 'b', 'v')), '[]')))
    from pg_proc p
    join pg_type t on t.oid = p.prorettype
    where p.pronamespace in (select oid from exposed) and p.prokind = 'f'), '[]'))
)sql";

// void maps to Nothing whether or not the function returns a set. Composite types and record map
// to Row or SetOfRows, and any other type maps to Scalar or SetOfScalars. Example: `returns
// table(a int)` has the return type record and set true, so it becomes SetOfRows; `returns setof
// integer` becomes SetOfScalars.
FunctionInfo::Returns returns_of(const nlohmann::json& function) {
    // at() throws for a missing key, so a document without these fields fails the whole parse.
    auto kind = function.at("kind").get<std::string>();
    bool set = function.at("set").get<bool>();
    if (kind == "void") {
        return FunctionInfo::Returns::Nothing;
    }
    if (kind == "row") {
        return set ? FunctionInfo::Returns::SetOfRows : FunctionInfo::Returns::Row;
    }
    return set ? FunctionInfo::Returns::SetOfScalars : FunctionInfo::Returns::Scalar;
}

} // namespace

// Scans the columns in attribute order and returns a pointer into this relation, which stays valid
// while the RelationInfo lives. The result is null when the column is absent; Selection::operand
// turns that into an error.
const ColumnInfo* RelationInfo::column(const std::string& wanted) const {
    for (const auto& candidate : columns) {
        if (candidate.name == wanted) {
            return &candidate;
        }
    }
    return nullptr;
}

// An exact, case-sensitive lookup by name, returning null when not found. The pointer lives as
// long as the snapshot.
const RelationInfo* SchemaSnapshot::relation(const std::string& name) const {
    auto found = relations.find(name);
    return found == relations.end() ? nullptr : &found->second;
}

SchemaSnapshot parse_schema_document(const std::string& document) {
    // A parse or field error throws out through load, so reload leaves the cached snapshot as it
    // was and current leaves it unset.
    auto json = nlohmann::json::parse(document);
    SchemaSnapshot snapshot;
    for (const auto& relation : json.at("relations")) {
        RelationInfo info;
        info.name = relation.at("name").get<std::string>();
        for (const auto& column : relation.at("columns")) {
            // A column without a default arrives as JSON null and is stored as an empty string.
            // For identity columns the query writes a nextval(...) expression, so they look the
            // same as serial columns.
            const auto& default_sql = column.at("default");
            info.columns.push_back({column.at("name").get<std::string>(),
                                    column.at("type").get<std::string>(),
                                    default_sql.is_string() ? default_sql.get<std::string>() : ""});
        }
        // The primary key lists its columns in index key order. unique_keys includes the primary
        // key's index, because that index is unique; the query leaves out partial and expression
        // indexes.
        info.primary_key = relation.at("primary_key").get<std::vector<std::string>>();
        info.unique_keys = relation.at("unique_keys").get<std::vector<std::vector<std::string>>>();
        // emplace keeps the first entry for a name. Relation names are unique within one schema,
        // so no entry is lost.
        snapshot.relations.emplace(info.name, std::move(info));
    }
    // Only keys whose two ends both lie in public are listed. unique is true when a unique index
    // covers exactly the referencing columns, in any order, because the query tests containment
    // both ways.
    for (const auto& key : json.at("foreign_keys")) {
        snapshot.foreign_keys.push_back(
            {key.at("name").get<std::string>(), key.at("table").get<std::string>(),
             key.at("columns").get<std::vector<std::string>>(),
             key.at("referenced_table").get<std::string>(),
             key.at("referenced_columns").get<std::vector<std::string>>(),
             key.at("unique").get<bool>()});
    }
    for (const auto& function : json.at("functions")) {
        FunctionInfo info;
        info.name = function.at("name").get<std::string>();
        const auto& relation = function.at("relation");
        // relation is null unless the return type is the row type of a relation in public.
        info.result_relation = relation.is_string() ? relation.get<std::string>() : "";
        // OUT, INOUT and TABLE columns, in declaration order, stored with no default.
        for (const auto& column : function.at("out_columns")) {
            info.out_columns.push_back(
                {column.at("name").get<std::string>(), column.at("type").get<std::string>(), ""});
        }
        info.returns = returns_of(function);
        const auto& arguments = function.at("arguments");
        // pronargdefaults counts defaults, which PostgreSQL allows only on the trailing input
        // parameters. Example: 3 arguments with 1 default gives 2+1 >= 3 for i=2 only, so only the
        // last argument is marked.
        auto with_default = function.at("defaults").get<std::size_t>();
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            info.arguments.push_back({arguments[i].at("name").get<std::string>(),
                                      arguments[i].at("type").get<std::string>(),
                                      i + with_default >= arguments.size()});
        }
        // The multimap keeps every overload under the same name, in catalogue order.
        snapshot.functions.emplace(info.name, std::move(info));
    }
    return snapshot;
}

SchemaCache::SchemaCache(std::shared_ptr<pool::ConnectionPool> pool) : m_pool(std::move(pool)) {}

std::shared_ptr<const SchemaSnapshot> SchemaCache::load() {
    // Each of the three public methods calls this only while it holds m_mutex, so only one
    // catalogue query runs at a time.
    auto lease = m_pool->acquire();
    auto result = lease->exec(k_catalogue_query);
    return std::make_shared<const SchemaSnapshot>(
        parse_schema_document(PQgetvalue(result.get(), 0, 0)));
}

// Loads on first use only. Later calls return the same snapshot until reload or reload_if_stale
// replaces it. If the load throws, nothing is stored and the next call tries again.
std::shared_ptr<const SchemaSnapshot> SchemaCache::current() {
    std::lock_guard lock(m_mutex);
    if (!m_snapshot) {
        m_snapshot = load();
        // Setting the stamp here makes the one-second window of reload_if_stale count from this
        // load.
        m_loaded_at = std::chrono::steady_clock::now();
    }
    return m_snapshot;
}

// Always loads, even if the last load was moments ago. It still sets the stamp, so a
// reload_if_stale within the next second reuses this snapshot.
void SchemaCache::reload() {
    std::lock_guard lock(m_mutex);
    m_snapshot = load();
    m_loaded_at = std::chrono::steady_clock::now();
}

// Within a second of the last load the cached snapshot comes back unchanged, which limits
// catalogue reads when requests keep naming unknown things. Example: after a load at t=10.0, a
// call at 10.4 reuses that snapshot and a call at 11.0 loads again.
std::shared_ptr<const SchemaSnapshot> SchemaCache::reload_if_stale() {
    std::lock_guard lock(m_mutex);
    auto now = std::chrono::steady_clock::now();
    // The comparison is `>=`, so exactly one second after the last load already reloads.
    if (!m_snapshot || now - m_loaded_at >= std::chrono::seconds(1)) {
        m_snapshot = load();
        m_loaded_at = now;
    }
    return m_snapshot;
}

} // namespace gastrovia::rest
