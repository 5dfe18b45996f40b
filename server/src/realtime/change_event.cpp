/*
 * Maps each change type to its upper-case name and back. The reverse lookup compares exactly, so
 * "insert" or "" gives nullopt.
 */
#include "realtime/change_event.h"

namespace gastrovia::realtime {

std::string_view change_type_name(ChangeType type) {
    switch (type) {
    case ChangeType::Insert:
        return "INSERT";
    case ChangeType::Update:
        return "UPDATE";
    case ChangeType::Delete:
        return "DELETE";
    }
    // Reached only for a value outside the three enumerators.
    return "INSERT";
}

std::optional<ChangeType> change_type_from_name(std::string_view name) {
    for (auto type : {ChangeType::Insert, ChangeType::Update, ChangeType::Delete}) {
        if (change_type_name(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace gastrovia::realtime
