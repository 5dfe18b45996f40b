#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia::realtime {

enum class ChangeType { Insert, Update, Delete };

std::string_view change_type_name(ChangeType type);
std::optional<ChangeType> change_type_from_name(std::string_view name);

// One captured row change, as the database recorded it inside the writing
// transaction. `old_row` is the whole old row; what subscribers see of it is
// cut down to the table's replica identity when the message is built.
struct ChangeEvent {
    std::int64_t id = 0;
    std::string schema;
    std::string table;
    ChangeType type = ChangeType::Insert;
    std::string commit_timestamp; // UTC, YYYY-MM-DDTHH:MM:SS.mmmZ
    nlohmann::json new_row;       // null for deletes
    nlohmann::json old_row;       // null for inserts

    // The row a subscriber's filter and access are judged on: the new row,
    // or for a delete the row that went away.
    const nlohmann::json& judged_row() const {
        return type == ChangeType::Delete ? old_row : new_row;
    }
};

} // namespace gastrovia::realtime
