#include "rest/relationships.h"

#include "rest/rest_error.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gastrovia::rest {
namespace {

bool matches_hint(const ForeignKey& key, const std::string& hint) {
    if (hint.empty() || key.name == hint) {
        return true;
    }
    auto single = [&](const std::vector<std::string>& columns) {
        return columns.size() == 1 && columns.front() == hint;
    };
    return single(key.columns) || single(key.referenced_columns);
}

nlohmann::json describe(const Relationship& relationship) {
    const auto& key = *relationship.key;
    std::string cardinality = relationship.key_on_parent ? "many-to-one"
                              : relationship.to_many     ? "one-to-many"
                                                         : "one-to-one";
    return {{"cardinality", cardinality},
            {"embedding", key.table + " with " + key.referenced_table},
            {"relationship", key.name}};
}

} // namespace

Relationship find_relationship(const SchemaSnapshot& schema, const std::string& parent,
                               const std::string& child, const std::string& hint) {
    std::vector<Relationship> found;
    for (const auto& key : schema.foreign_keys) {
        if (!matches_hint(key, hint)) {
            continue;
        }
        if (key.table == parent && key.referenced_table == child) {
            found.push_back({&key, true, false});
        } else if (key.table == child && key.referenced_table == parent) {
            found.push_back({&key, false, !key.unique});
        }
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        throw RestError(http::Status::bad_request, "PGRST200",
                        "Could not find a relationship between '" + parent + "' and '" + child +
                            "' in the schema cache",
                        "Searched for a foreign key relationship between '" + parent + "' and '" +
                            child + (hint.empty() ? "" : "' using the hint '" + hint) +
                            "' in the schema 'public', but no matches were found.");
    }
    nlohmann::json details = nlohmann::json::array();
    std::string options;
    for (const auto& relationship : found) {
        details.push_back(describe(relationship));
        options += (options.empty() ? "'" : ", '") + child + "!" + relationship.key->name + "'";
    }
    throw RestError(http::Status::multiple_choices, "PGRST201",
                    "Could not embed because more than one relationship was found for '" + parent +
                        "' and '" + child + "'",
                    details,
                    "Try changing '" + child + "' to one of the following: " + options +
                        ". Find the desired relationship in the 'details' key.");
}

} // namespace gastrovia::rest
