/*
 * Resolves which foreign key, or which junction table, links an embedded child relation to its
 * parent. find_relationship collects candidates from two scans of the snapshot's foreign keys:
 * direct keys between the two relations, and pairs of keys on a junction that is_junction accepts.
 * The same hint narrows both scans. Exactly one candidate is returned; none or several throw, and
 * for several the describe and hint_for helpers build the details and the hints that would pick
 * each one. The returned Relationship points into schema.foreign_keys, so it is valid only while
 * that snapshot lives.
 */
#include "rest/relationships.h"

#include "rest/rest_error.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gastrovia::rest {
namespace {

using Cardinality = Relationship::Cardinality;

// An empty hint accepts every key. Otherwise the hint must equal the key's name, or be the only
// column on either side of it: hint "store_id" matches a key whose columns are {"store_id"}, but
// not one on {"store_id", "day"}.
bool matches_key_hint(const ForeignKey& key, const std::string& hint) {
    if (hint.empty() || key.name == hint) {
        return true;
    }
    auto single = [&](const std::vector<std::string>& columns) {
        return columns.size() == 1 && columns.front() == hint;
    };
    return single(key.columns) || single(key.referenced_columns);
}

// The cardinality is seen from the parent. A key held by the parent that points at the child makes
// many parents share one child. A key held by the child gives one-to-many, or one-to-one when the
// key is unique.
std::vector<Relationship> direct_relationships(const SchemaSnapshot& schema,
                                               const std::string& parent, const std::string& child,
                                               const std::string& hint) {
    std::vector<Relationship> found;
    for (const auto& key : schema.foreign_keys) {
        if (!matches_key_hint(key, hint)) {
            continue;
        }
        // With else-if, a key that could match both directions, such as a self-reference where
        // parent equals child, yields only the many-to-one candidate.
        if (key.table == parent && key.referenced_table == child) {
            found.push_back({Cardinality::ManyToOne, &key, nullptr});
        } else if (key.table == child && key.referenced_table == parent) {
            found.push_back(
                {key.unique ? Cardinality::OneToOne : Cardinality::OneToMany, &key, nullptr});
        }
    }
    return found;
}

// The outer loop picks a key from some third table to the parent. The inner loop looks for a
// second key on that same table to the child. A non-empty hint must name the junction table
// itself.
std::vector<Relationship> junction_relationships(const SchemaSnapshot& schema,
                                                 const std::string& parent,
                                                 const std::string& child,
                                                 const std::string& hint) {
    std::vector<Relationship> found;
    for (const auto& to_parent : schema.foreign_keys) {
        const auto& junction = to_parent.table;
        if (to_parent.referenced_table != parent || junction == parent || junction == child ||
            (!hint.empty() && hint != junction)) {
            continue;
        }
        for (const auto& to_child : schema.foreign_keys) {
            // The address comparison keeps one key from pairing with itself. is_junction also
            // checks the table again, and requires a unique key that covers both keys' columns.
            if (&to_child != &to_parent && to_child.table == junction &&
                to_child.referenced_table == child && is_junction(schema, to_parent, to_child)) {
                found.push_back({Cardinality::ManyToMany, &to_parent, &to_child});
            }
        }
    }
    return found;
}

// For example, table "orders" with columns {"id", "store_id"} gives "orders(id, store_id)"; no
// columns gives "orders()".
std::string column_list(const std::string& table, const std::vector<std::string>& columns) {
    std::string text = table + "(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        text += (i == 0 ? "" : ", ") + columns[i];
    }
    return text + ")";
}

// One candidate as the platform lists it in the details of PGRST201.
nlohmann::json describe(const Relationship& relationship, const std::string& parent,
                        const std::string& child) {
    const auto& key = *relationship.key;
    std::string cardinality;
    std::string how;
    switch (relationship.cardinality) {
    case Cardinality::ManyToOne:
        cardinality = "many-to-one";
        how = key.name + " using " + column_list(parent, key.columns) + " and " +
              column_list(child, key.referenced_columns);
        break;
    case Cardinality::OneToMany:
    case Cardinality::OneToOne:
        cardinality =
            relationship.cardinality == Cardinality::OneToMany ? "one-to-many" : "one-to-one";
        how = key.name + " using " + column_list(parent, key.referenced_columns) + " and " +
              column_list(child, key.columns);
        break;
    case Cardinality::ManyToMany: {
        // Only many-to-many candidates set junction_to_child, so this dereference relies on the
        // cardinality.
        const auto& other = *relationship.junction_to_child;
        cardinality = "many-to-many";
        how = key.table + " using " + column_list(key.name, key.columns) + " and " +
              column_list(other.name, other.columns);
        break;
    }
    }
    return {{"cardinality", cardinality},
            {"embedding", parent + " with " + child},
            {"relationship", how}};
}

// The hint that picks this candidate: the junction for many-to-many, else
// the key's name.
std::string hint_for(const Relationship& relationship) {
    return relationship.cardinality == Cardinality::ManyToMany ? relationship.key->table
                                                               : relationship.key->name;
}

} // namespace

bool is_junction(const SchemaSnapshot& schema, const ForeignKey& to_parent,
                 const ForeignKey& to_child) {
    // A junction unknown to the snapshot, or two keys held by different tables, can never qualify.
    const auto* junction = schema.relation(to_parent.table);
    if (!junction || to_child.table != to_parent.table) {
        return false;
    }
    // Column order inside the unique key does not matter. order_items with primary key (order_id,
    // dish_id) covers a key on order_id and a key on dish_id.
    auto covers = [&](const std::vector<std::string>& unique_key) {
        auto within = [&](const std::string& column) {
            return std::find(unique_key.begin(), unique_key.end(), column) != unique_key.end();
        };
        return std::all_of(to_parent.columns.begin(), to_parent.columns.end(), within) &&
               std::all_of(to_child.columns.begin(), to_child.columns.end(), within);
    };
    return std::any_of(junction->unique_keys.begin(), junction->unique_keys.end(), covers);
}

Relationship find_relationship(const SchemaSnapshot& schema, const std::string& parent,
                               const std::string& child, const std::string& hint) {
    // Direct candidates come first, so in the ambiguity details they are listed before the
    // junction ones.
    auto found = direct_relationships(schema, parent, child, hint);
    auto through_junctions = junction_relationships(schema, parent, child, hint);
    found.insert(found.end(), through_junctions.begin(), through_junctions.end());
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        throw errors::no_relationship(parent, child, hint);
    }
    nlohmann::json details = nlohmann::json::array();
    std::string options;
    for (const auto& relationship : found) {
        details.push_back(describe(relationship, parent, child));
        // For child "orders" with keys a and b, this gives "'orders!a', 'orders!b'": the forms a
        // client can send to pick one candidate.
        options += (options.empty() ? "'" : ", '") + child + "!" + hint_for(relationship) + "'";
    }
    throw errors::ambiguous_relationship(parent, child, std::move(details), options);
}

} // namespace gastrovia::rest
