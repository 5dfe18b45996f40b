/*
 * Builds the JSON error body for a database failure. It keeps the SQLSTATE and the public message
 * but drops details and hint when the failure is a connection failure.
 */
#include "rest/database_errors.h"

#include "db/sqlstate.h"

#include <nlohmann/json.hpp>

namespace gastrovia::rest {

std::string database_error_body(const db::DatabaseError& error) {
    // Empty texts become JSON null, not an empty string.
    auto text_or_null = [](const std::string& text) {
        return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
    };
    bool hidden = db::is_connection_failure(error);
    nlohmann::json body = {
        {"code", error.sqlstate()},
        {"details", hidden ? nlohmann::json(nullptr) : text_or_null(error.detail())},
        {"hint", hidden ? nlohmann::json(nullptr) : text_or_null(error.hint())},
        {"message", db::public_message(error)}};
    // Compact output without ASCII escaping. Invalid UTF-8 in the database's texts is replaced
    // rather than making dump throw.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace gastrovia::rest
