#pragma once

#include "db/connection.h"
#include "http/platform_error.h"
#include "pool/request_identity.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gastrovia::rest {

// The REST stages throw the platform's error; the stages shared with the
// other services (the token, the pool) are catalogued beside it in http/.
using RestError = http::PlatformError;

// The catalogue of refusals, grouped by the stage that gives them, with the
// platform's codes and texts.
namespace errors {

// Reading the request: URL, query string, headers and body (PGRST1xx).
RestError unreadable_query(const std::string& message, const std::string& details);
RestError conflict_target_missing(const std::string& relation);
RestError invalid_body(const std::string& details);
RestError keys_do_not_match(const std::string& details);
RestError range_not_satisfiable(long long offset, long long total);
RestError unacceptable_schema();
RestError not_single(long long rows);
RestError unsupported_method(std::string_view method);
RestError invalid_path();

// Finding the names a request uses in the schema cache (PGRST2xx, and the
// database's own code for an unknown column).
RestError no_relationship(const std::string& parent, const std::string& child,
                          const std::string& hint);
RestError ambiguous_relationship(const std::string& parent, const std::string& child,
                                 nlohmann::json candidates, const std::string& options);
RestError function_not_found(const std::string& name, const nlohmann::json& arguments);
RestError unknown_body_column(const std::string& relation, const std::string& column);
RestError unknown_relation(const std::string& name);
RestError unknown_column(const std::string& relation, const std::string& column);
// Whether the refusal names something the cache may not know yet, so a
// fresher cache could answer otherwise.
bool names_unknown(const RestError& error);

// Running the statement: the database's refusal with its own texts (its
// SQLSTATE as the code), and an answer too large to send.
RestError from_database(const db::DatabaseError& error, pool::RequestRole role);
RestError response_too_large();

} // namespace errors

} // namespace gastrovia::rest
