#pragma once

#include "pool/connection_pool.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gastrovia::rest {

struct ColumnInfo {
    std::string name;
    std::string type;        // as format_type() writes it, e.g. "numeric(12,2)"
    std::string default_sql; // the column default as the catalogue holds it, or empty
};

struct RelationInfo {
    std::string name;
    std::vector<ColumnInfo> columns;
    std::vector<std::string> primary_key;
    // The column sets of every plain unique index, the primary key's too.
    std::vector<std::vector<std::string>> unique_keys;

    const ColumnInfo* column(const std::string& name) const;
};

struct ForeignKey {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
    std::string referenced_table;
    std::vector<std::string> referenced_columns;
    bool unique = false; // the referencing columns are unique: one-to-one
};

struct FunctionArgument {
    std::string name;
    std::string type;
    bool has_default = false;
};

struct FunctionInfo {
    enum class Returns { Scalar, Row, SetOfScalars, SetOfRows, Nothing };
    std::string name;
    std::vector<FunctionArgument> arguments;
    Returns returns = Returns::Scalar;
    // For row results: the exposed table whose row type it returns, or the
    // OUT / TABLE columns of the function itself.
    std::string result_relation;
    std::vector<ColumnInfo> out_columns;
};

// What the exposed schema ("public") holds, read from the catalogue at once.
struct SchemaSnapshot {
    std::map<std::string, RelationInfo> relations;
    std::vector<ForeignKey> foreign_keys;
    std::multimap<std::string, FunctionInfo> functions;

    const RelationInfo* relation(const std::string& name) const;
};

// Every identifier a request names is looked up here before it reaches SQL.
// The snapshot is loaded at start, again when a request names something
// unknown (a migration may have added it), at most once per second, and
// whenever the database announces a schema change (SchemaReloadListener).
class SchemaCache {
public:
    explicit SchemaCache(std::shared_ptr<pool::ConnectionPool> pool);

    std::shared_ptr<const SchemaSnapshot> current();
    // Reloads unless the last load is less than a second old; returns the
    // snapshot to use either way.
    std::shared_ptr<const SchemaSnapshot> reload_if_stale();
    void reload();

private:
    std::shared_ptr<const SchemaSnapshot> load();

    std::shared_ptr<pool::ConnectionPool> m_pool;
    std::mutex m_mutex;
    std::shared_ptr<const SchemaSnapshot> m_snapshot;
    std::chrono::steady_clock::time_point m_loaded_at;
};

// Parses the catalogue query's JSON document; apart for testing.
SchemaSnapshot parse_schema_document(const std::string& document);

} // namespace gastrovia::rest
