#pragma once

#include "db/sql_text.h"
#include "rest/api_query.h"
#include "rest/rest_error.h"
#include "rest/schema_cache.h"

#include <optional>
#include <string>
#include <vector>

namespace gastrovia::rest {

// Paging the request asks for at the top level (from `limit`/`offset` or the
// Range header).
struct Page {
    std::optional<long long> limit;
    long long offset = 0;
};

// Turns the checked parts of a request into SQL fragments over one relation
// and its embeds: the column list, the conditions, the order and the paging.
// Every name is looked up in the schema snapshot (unknown ones throw the
// platform's errors); every value becomes a bound parameter.
class Selection {
public:
    Selection(const SchemaSnapshot& schema, const ApiQuery& query, db::Parameters& parameters);

    // "t0.a as a, (embed subquery) as b, ..." for the rows of `relation`
    // reachable as `alias`; `path` names the level for its modifiers.
    std::string columns(const RelationInfo& relation, const std::string& alias,
                        const std::vector<SelectItem>& items, const std::string& path);
    // The level's filters plus the existence checks of its inner embeds,
    // joined with "and"; "true" when there are none.
    std::string conditions(const RelationInfo& relation, const std::string& alias,
                           const std::vector<SelectItem>& items, const std::string& path);
    // " order by ..." or empty.
    std::string order_by(const RelationInfo& relation, const std::string& alias,
                         const std::string& path);
    // " limit $n offset $m" or empty.
    std::string paging(const std::optional<long long>& limit, long long offset);

    std::string next_alias();
    // A column reference with an optional JSON path; throws 42703 when the
    // column is unknown.
    std::string operand(const RelationInfo& relation, const std::string& alias, const Field& field);

private:
    std::string embed(const RelationInfo& parent, const std::string& parent_alias,
                      const SelectItem& item, const std::string& path);
    // The embedded rows of one parent row: "from ... where ...".
    struct EmbedSource {
        const RelationInfo* child = nullptr;
        std::string alias;
        bool to_many = false;
        std::string sql;
    };
    EmbedSource embed_source(const RelationInfo& parent, const std::string& parent_alias,
                             const SelectItem& item, const std::string& path);
    std::string condition(const RelationInfo& relation, const std::string& alias,
                          const FilterNode& node, const std::vector<SelectItem>& items,
                          const std::string& path);
    std::string embed_exists(const RelationInfo& relation, const std::string& alias,
                             const SelectItem& item, const std::string& path);

    const SchemaSnapshot& m_schema;
    const ApiQuery& m_query;
    db::Parameters& m_parameters;
    int m_next_alias = 1;
};

std::string join_path(const std::string& path, const std::string& name);

} // namespace gastrovia::rest
