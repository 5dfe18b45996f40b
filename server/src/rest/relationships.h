#pragma once

#include "rest/schema_cache.h"

#include <string>

namespace gastrovia::rest {

// How an embedded relation hangs off its parent row.
struct Relationship {
    const ForeignKey* key = nullptr;
    // The foreign key sits on the parent (many-to-one): the embed is one row.
    bool key_on_parent = false;
    bool to_many = false;
};

// Finds the single foreign key between `parent` and `child`, narrowed by a
// hint (the key's name or one of its columns). Throws RestError PGRST200 when
// none links them and PGRST201 (300) when several do.
Relationship find_relationship(const SchemaSnapshot& schema, const std::string& parent,
                               const std::string& child, const std::string& hint);

} // namespace gastrovia::rest
