/*
 * Maps PostgreSQL SQLSTATE codes to HTTP statuses and decides which error text callers may see.
 * Exact codes are tested before class prefixes, so a specific code can override its class.
 */
#include "db/sqlstate.h"

#include "log/log.h"

namespace gastrovia::db {
namespace {

bool starts_with_any(const std::string& code, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        // rfind at position 0 is a starts-with test.
        if (code.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

http::Status status_for_sqlstate(const std::string& code, pool::RequestRole role) {
    using http::Status;
    // 23505 and 23503 both answer 409.
    if (code == "23505" || code == "23503") {
        return Status::conflict;
    }
    if (code == "42501") {
        return role == pool::RequestRole::Anon ? Status::unauthorized : Status::forbidden;
    }
    if (code == "P0001") {
        return Status::bad_request;
    }
    if (code == "42883" || code == "42P01") {
        return Status::not_found;
    }
    if (code == "25006") {
        return Status::method_not_allowed;
    }
    // Checked before the class-53 prefix, so 53400 answers 500 while other class-53 codes answer
    // 503.
    if (code == "53400") {
        return Status::internal_server_error;
    }
    if (starts_with_any(code, {"08", "53"})) {
        return Status::service_unavailable;
    }
    if (starts_with_any(code, {"0L", "0P", "28"})) {
        return Status::forbidden;
    }
    // P0001 was handled above, so it answers 400 while the rest of class P0 answers 500. 42P17
    // answers 500, while other class-42 codes not matched earlier fall through to 400.
    if (starts_with_any(code, {"P0", "09", "25", "2D", "38", "39", "3B", "40", "54", "55", "57",
                               "58", "F0", "HV", "XX"}) ||
        code == "42P17") {
        return Status::internal_server_error;
    }
    return Status::bad_request;
}

bool is_connection_failure(const DatabaseError& error) {
    return error.sqlstate().rfind("08", 0) == 0;
}

std::string public_message(const DatabaseError& error) {
    if (is_connection_failure(error)) {
        // The full libpq text goes only to the log, never into the answer.
        log::warning("database connection failed: {}", error.what());
        return "The database is not available; try again in a moment";
    }
    return error.what();
}

} // namespace gastrovia::db
