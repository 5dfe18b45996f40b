/*
 * Reads each table of the publication named in the query from the PostgreSQL catalogs, with its
 * columns, replica identity and key columns. load_table_shapes builds the map keyed by
 * "schema.table", TableShape::old_record trims an old row image to what the identity covers, and
 * PublishedTables swaps whole maps behind a shared pointer so readers keep a consistent snapshot.
 */
#include "realtime/table_shapes.h"

#include <algorithm>

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

// attnum > 0 and not attisdropped keep only live user columns, in position order; key columns come
// from the primary key under identity 'd' or the identity index under 'i', and stay empty for 'f'
// and 'n'.
constexpr const char* k_shapes_sql = R"sql(
select n.nspname, c.relname, c.relreplident::text,
  coalesce((select json_agg(json_build_object('name', a.attname, 'type', t.typname)
                            order by a.attnum)
              from pg_catalog.pg_attribute a join pg_catalog.pg_type t on t.oid = a.atttypid
             where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped), '[]')::text,
  coalesce((select json_agg(a.attname order by a.attnum)
              from pg_catalog.pg_index i
              join pg_catalog.pg_attribute a on a.attrelid = i.indrelid and a.attnum = any(i.indkey)
             where i.indrelid = c.oid
               and ((c.relreplident = 'd' and i.indisprimary)
                    or (c.relreplident = 'i' and i.indisreplident))), '[]')::text
from pg_catalog.pg_publication_tables p
join pg_catalog.pg_namespace n on n.nspname = p.schemaname
join pg_catalog.pg_class c on c.relnamespace = n.oid and c.relname = p.tablename
where p.pubname = 'supabase_realtime'
)sql";

} // namespace

bool TableShape::has_column(const std::string& column) const {
    return std::any_of(columns.begin(), columns.end(),
                       [&column](const json& entry) { return entry["name"] == column; });
}

json TableShape::old_record(const json& old_row) const {
    if (!old_row.is_object()) {
        return json::object();
    }
    // Full identity returns the whole old row; otherwise only key columns present in it are kept,
    // which under 'n', with no key columns loaded, yields an empty object.
    if (old_row_kind == OldRow::Full) {
        return old_row;
    }
    auto record = json::object();
    for (const auto& column : key_columns) {
        if (auto found = old_row.find(column); found != old_row.end()) {
            record[column] = *found;
        }
    }
    return record;
}

std::string qualified_name(const std::string& schema, const std::string& table) {
    return schema + "." + table;
}

TableShapes load_table_shapes(db::Connection& connection) {
    auto result = connection.exec(k_shapes_sql, {});
    TableShapes shapes;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        TableShape shape;
        shape.schema = PQgetvalue(result.get(), row, 0);
        shape.name = PQgetvalue(result.get(), row, 1);
        std::string identity = PQgetvalue(result.get(), row, 2);
        // Both 'd' and 'i' map to Key, since the query already picked their key columns.
        shape.old_row_kind = identity == "f"   ? TableShape::OldRow::Full
                             : identity == "n" ? TableShape::OldRow::Nothing
                                               : TableShape::OldRow::Key;
        // The query's coalesce makes both JSON texts at least "[]", so parsing never sees a NULL
        // column.
        shape.columns = json::parse(PQgetvalue(result.get(), row, 3));
        for (const auto& column : json::parse(PQgetvalue(result.get(), row, 4))) {
            shape.key_columns.push_back(column.get<std::string>());
        }
        auto name = qualified_name(shape.schema, shape.name);
        // For example "public" and "orders" give "public.orders"; emplace keeps the first entry if
        // a name repeats.
        shapes.emplace(std::move(name), std::move(shape));
    }
    return shapes;
}

std::shared_ptr<const TableShapes> PublishedTables::current() const {
    std::lock_guard lock(m_mutex);
    return m_shapes;
}

void PublishedTables::replace(TableShapes shapes) {
    // The map is wrapped before locking, so the lock guards only the pointer swap, and readers
    // holding the old pointer keep that map alive.
    auto fresh = std::make_shared<const TableShapes>(std::move(shapes));
    std::lock_guard lock(m_mutex);
    m_shapes = std::move(fresh);
}

} // namespace gastrovia::realtime
