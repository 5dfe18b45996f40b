/*
 * Builds every refusal that the REST stages throw, each an http::PlatformError carrying an HTTP
 * status, a code, a message and optional details and hint. Most refusals take a fixed code and
 * fill their text from the names involved. names_unknown marks the refusals that Exchange::answer
 * retries after a schema reload. from_database turns a database error into one of these, using its
 * SQLSTATE as the code and the role to choose the status.
 */
#include "rest/rest_error.h"

#include "config/limits.h"
#include "db/sqlstate.h"

#include <algorithm>
#include <set>
#include <vector>

namespace gastrovia::rest {

namespace errors {
namespace {

using http::Status;

// An empty detail or hint becomes JSON null rather than "", so absent text looks the same whatever
// its source.
nlohmann::json text_or_null(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

} // namespace

// The same PGRST100 code covers every query-string problem; the caller supplies the specific
// message and details.
RestError unreadable_query(const std::string& message, const std::string& details) {
    return RestError(Status::bad_request, "PGRST100", message, details);
}

// Raised when an upsert has no on_conflict columns and the relation has no primary key to fall
// back on.
RestError conflict_target_missing(const std::string& relation) {
    return RestError(Status::bad_request, "PGRST100",
                     "\"on_conflict\" is needed: '" + relation +
                         "' has no primary key to detect duplicates by");
}

RestError invalid_body(const std::string& details) {
    return RestError(Status::bad_request, "PGRST102", "Empty or invalid json", details);
}

RestError keys_do_not_match(const std::string& details) {
    return RestError(Status::bad_request, "PGRST102", "All object keys must match", details);
}

// For example, offset 50 over 20 rows yields status 416 with "An offset of 50 was requested, but
// there are only 20 rows."
RestError range_not_satisfiable(long long offset, long long total) {
    return RestError(Status::range_not_satisfiable, "PGRST103", "Requested range not satisfiable",
                     "An offset of " + std::to_string(offset) +
                         " was requested, but there are only " + std::to_string(total) + " rows.");
}

RestError unacceptable_schema() {
    return RestError(Status::not_acceptable, "PGRST106",
                     "The schema must be one of the following: public");
}

// rows is the number the statement reported, so both zero rows and several rows give this 406.
RestError not_single(long long rows) {
    return RestError(Status::not_acceptable, "PGRST116",
                     "Cannot coerce the result to a single JSON object",
                     "The result contains " + std::to_string(rows) + " rows");
}

RestError unsupported_method(std::string_view method) {
    return RestError(Status::method_not_allowed, "PGRST117",
                     "Unsupported HTTP method: " + std::string(method));
}

RestError invalid_path() {
    return RestError(Status::not_found, "PGRST125", "Invalid path specified in request URL");
}

// The hint clause is added only when a hint was given, e.g. "...between 'stores' and 'orders'
// using the hint 'x' in the schema 'public'...".
RestError no_relationship(const std::string& parent, const std::string& child,
                          const std::string& hint) {
    return RestError(Status::bad_request, "PGRST200",
                     "Could not find a relationship between '" + parent + "' and '" + child +
                         "' in the schema cache",
                     "Searched for a foreign key relationship between '" + parent + "' and '" +
                         child + (hint.empty() ? "" : "' using the hint '" + hint) +
                         "' in the schema 'public', but no matches were found.");
}

// Uses status 300 with the candidate list as details; the hint text repeats the quoted options
// that find_relationship built.
RestError ambiguous_relationship(const std::string& parent, const std::string& child,
                                 nlohmann::json candidates, const std::string& options) {
    return RestError(Status::multiple_choices, "PGRST201",
                     "Could not embed because more than one relationship was found for '" + parent +
                         "' and '" + child + "'",
                     std::move(candidates),
                     "Try changing '" + child + "' to one of the following: " + options +
                         ". Find the desired relationship in the 'details' key.");
}

// The argument names are sorted before listing. For {"b":1,"a":2} the message reads "public.f(a,
// b)", and an empty object says "without parameters".
RestError function_not_found(const std::string& name, const nlohmann::json& arguments) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : arguments.items()) {
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    std::string listed;
    for (const auto& key : keys) {
        listed += (listed.empty() ? "" : ", ") + key;
    }
    return RestError(Status::not_found, "PGRST202",
                     "Could not find the function public." + name + "(" + listed +
                         ") in the schema cache",
                     "Searched for the function public." + name +
                         (keys.empty() ? " without parameters" : " with parameters " + listed) +
                         " or with a single unnamed json/jsonb parameter, but no matches were "
                         "found in the schema cache.");
}

RestError unknown_body_column(const std::string& relation, const std::string& column) {
    return RestError(Status::bad_request, "PGRST204",
                     "Could not find the '" + column + "' column of '" + relation +
                         "' in the schema cache");
}

RestError unknown_relation(const std::string& name) {
    return RestError(Status::not_found, "PGRST205",
                     "Could not find the table 'public." + name + "' in the schema cache");
}

// Uses the database's own SQLSTATE for an unknown column, so clients see the same code whether the
// cache or the database refused the name.
RestError unknown_column(const std::string& relation, const std::string& column) {
    return RestError(Status::bad_request, "42703",
                     "column " + relation + "." + column + " does not exist");
}

// These codes cover names the cache might not know yet: relationship, function, body column, table
// and column. The other refusals are retried by nothing.
bool names_unknown(const RestError& error) {
    static const std::set<std::string> k_unknown_name = {"PGRST200", "PGRST202", "PGRST204",
                                                         "PGRST205", "42703"};
    return k_unknown_name.contains(error.code());
}

// The HTTP status comes from the SQLSTATE and the caller's role; the message goes through
// db::public_message rather than being copied raw.
RestError from_database(const db::DatabaseError& error, pool::RequestRole role) {
    // A lost connection's details name the database's address: kept back.
    bool hidden = db::is_connection_failure(error);
    return RestError(db::status_for_sqlstate(error.sqlstate(), role), error.sqlstate(),
                     db::public_message(error),
                     hidden ? nlohmann::json(nullptr) : text_or_null(error.detail()),
                     hidden ? nlohmann::json(nullptr) : text_or_null(error.hint()));
}

// Integer division rounds down to whole MiB, e.g. a limit of 10485760 bytes is reported as "10
// MB".
RestError response_too_large() {
    return RestError(Status::internal_server_error, "54000",
                     "The answer is larger than " +
                         std::to_string(config::k_max_response_bytes / (1024 * 1024)) + " MB",
                     nullptr, "Ask for fewer rows with limit, or fewer columns with select");
}

} // namespace errors
} // namespace gastrovia::rest
