#pragma once

#include "realtime/change_event.h"
#include "realtime/row_filter.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace gastrovia::realtime {

// One `postgres_changes` listener of a channel: which event of which table,
// optionally narrowed by a row filter.
struct ChangeBinding {
    std::int64_t id = 0;
    nlohmann::json requested;        // the object as the client sent it
    std::optional<ChangeType> event; // nullopt listens to every event ("*")
    std::string schema;
    std::optional<std::string> table; // nullopt listens to every table of the schema
    RowFilter filter;
    bool usable = true; // false when the request could not be read

    bool listens_to(const std::string& change_schema, const std::string& change_table) const;
    bool matches(const ChangeEvent& change) const;
};

// The bindings of a join, in the client's order, and a message for each one
// that cannot work (the join still succeeds; the client learns it through a
// `system` message, as on the platform).
struct ParsedBindings {
    std::vector<ChangeBinding> bindings;
    std::vector<std::string> problems;
};

ParsedBindings parse_bindings(const nlohmann::json& postgres_changes);

// The id a binding is known by: the same request always gets the same id,
// different requests practically never share one. Kept within 53 bits so it
// is exact as a JavaScript number, which the client compares with ===.
std::int64_t binding_id(const nlohmann::json& requested);

// The join reply's `postgres_changes` list: each request echoed with its id.
nlohmann::json describe_bindings(const std::vector<ChangeBinding>& bindings);

} // namespace gastrovia::realtime
