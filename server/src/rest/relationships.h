#pragma once

#include "rest/schema_cache.h"

#include <string>

namespace gastrovia::rest {

// How an embedded relation hangs off its parent row: by one foreign key
// between the two, or through a junction table holding a key to each.
struct Relationship {
    enum class Cardinality { ManyToOne, OneToMany, OneToOne, ManyToMany };
    Cardinality cardinality = Cardinality::ManyToOne;
    // The key between parent and child, or for many-to-many the junction's
    // key to the parent.
    const ForeignKey* key = nullptr;
    // Many-to-many only: the junction's key to the child.
    const ForeignKey* junction_to_child = nullptr;

    bool to_many() const {
        return cardinality == Cardinality::OneToMany || cardinality == Cardinality::ManyToMany;
    }
};

// A junction links two relations when it holds a foreign key to each and one
// of its unique keys (the primary key too) covers both keys' columns: each
// pair is then linked at most once, and a table that merely points at two
// others (as most rows point at their store) is not mistaken for one.
bool is_junction(const SchemaSnapshot& schema, const ForeignKey& to_parent,
                 const ForeignKey& to_child);

// Finds the single relationship between `parent` and `child`, narrowed by a
// hint: a foreign key's name or single column, or a junction table's name.
// Throws RestError PGRST200 when none links them and PGRST201 (300) when
// several do.
Relationship find_relationship(const SchemaSnapshot& schema, const std::string& parent,
                               const std::string& child, const std::string& hint);

} // namespace gastrovia::rest
