#pragma once

#include "db/connection.h"
#include "rest/api_query.h"
#include "rest/schema_cache.h"
#include "rest/selection.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gastrovia::rest {

// A statement ready to run. Every statement answers one row with the
// columns: total (bigint, null unless counted), page_total (bigint), body
// (JSON text, null when no representation was asked for) and inserted
// (boolean: an upsert inserted at least one row).
struct BuiltStatement {
    std::string sql;
    std::vector<db::Parameter> parameters;
};

enum class Counting { None, Exact };
enum class Representation { Minimal, Full };
enum class Conflicts { Fail, Merge, Ignore };
enum class MissingKeys { Null, Default };

struct WriteOptions {
    Representation representation = Representation::Minimal;
    Conflicts conflicts = Conflicts::Fail;
    MissingKeys missing = MissingKeys::Null;
};

BuiltStatement build_read(const SchemaSnapshot& schema, const ApiQuery& query,
                          const RelationInfo& relation, const Page& page, Counting counting);

// `rows` is a JSON array of objects.
BuiltStatement build_insert(const SchemaSnapshot& schema, const ApiQuery& query,
                            const RelationInfo& relation, const nlohmann::json& rows,
                            const WriteOptions& options);

// `changes` is a JSON object with at least one key.
BuiltStatement build_update(const SchemaSnapshot& schema, const ApiQuery& query,
                            const RelationInfo& relation, const nlohmann::json& changes,
                            const WriteOptions& options);

BuiltStatement build_delete(const SchemaSnapshot& schema, const ApiQuery& query,
                            const RelationInfo& relation, const WriteOptions& options);

// The column of `relation` named by a body key or `columns`; throws PGRST204.
const ColumnInfo& body_column(const RelationInfo& relation, const std::string& name);

} // namespace gastrovia::rest
