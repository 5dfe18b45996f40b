/*
 * Serves the REST endpoints under /rest/v1/ for tables and for functions under rpc/.
 * RestService::handle identifies the caller and hands the request to a short-lived Exchange.
 * Exchange reads the preferences first, then resolves the path to a table or function in the
 * current schema snapshot. Each statement it builds runs in a RequestTransaction opened with the
 * caller's identity. When a refusal names something unknown, the whole request runs once more
 * against a reloaded snapshot. Each answer is parsed from the statement's single row into an
 * Outcome and shaped by respond. Refusals thrown anywhere are turned into JSON error responses by
 * handle.
 */
#include "rest/rest_service.h"

#include "http/waited_too_long.h"
#include "input/bounded_json.h"
#include "pool/request_transaction.h"
#include "rest/preferences.h"
#include "rest/rest_error.h"
#include "rest/rpc_statement.h"
#include "rest/statements.h"

namespace gastrovia::rest {
namespace {

using http::Status;
using http::beast_http::verb;

// The path must start with this exact text and continue past it: "/rest/v1" and "/rest/v1/" are
// both invalid.
constexpr std::string_view k_prefix = "/rest/v1/";

// What a statement answered (see BuiltStatement).
struct Outcome {
    std::optional<long long> total;
    long long page_total = 0;
    std::optional<std::string> body;
    bool inserted = false;
};

enum class Target { Table, Function };

struct Resource {
    Target target = Target::Table;
    std::string name;
};

// The remainder is percent-decoded before the "rpc/" test. "/rest/v1/rpc/top_dishes" gives
// Function "top_dishes"; "/rest/v1/dishes" gives Table "dishes".
Resource resource_of(const http::Request& request) {
    auto path = http::path_of(request.target());
    if (path.substr(0, k_prefix.size()) != k_prefix || path.size() == k_prefix.size()) {
        throw errors::invalid_path();
    }
    auto rest = http::percent_decode(path.substr(k_prefix.size()), false);
    if (rest.rfind("rpc/", 0) == 0) {
        return {Target::Function, rest.substr(4)};
    }
    return {Target::Table, rest};
}

std::vector<http::QueryParameter> parameters_of(const http::Request& request) {
    auto target = request.target();
    auto question = target.find('?');
    return question == std::string_view::npos
               ? std::vector<http::QueryParameter>{}
               : http::parse_query_string(target.substr(question + 1));
}

// An empty body reads as an empty object. A PATCH without a body therefore becomes a no-op update,
// and a POST without a body becomes one empty row.
nlohmann::json json_body(const http::Request& request) {
    if (request.body().empty()) {
        return nlohmann::json::object();
    }
    auto read = json_input::read_json(request.body());
    if (read.fault != json_input::JsonFault::None) {
        throw errors::invalid_body(read.problem);
    }
    return std::move(read.value);
}

// Lets the database measure the answer and send it only when it is within
// the limit. Not for writes: their data-changing WITH must stay on top.
BuiltStatement capped(BuiltStatement statement) {
    // The column order here (total, page_total, body, inserted, body_bytes) is the order
    // outcome_of reads by index. An oversized body comes back as null together with its size.
    statement.sql = "select total, page_total, case when octet_length(body) <= " +
                    std::to_string(config::k_max_response_bytes) +
                    " then body end as body, inserted, octet_length(body) as body_bytes from (" +
                    statement.sql + ") as _answer";
    return statement;
}

// Only row 0 is read. Uncapped write statements return just four columns, so the size check is
// skipped for them.
Outcome outcome_of(const db::Result& result) {
    if (PQnfields(result.get()) > 4 && !PQgetisnull(result.get(), 0, 4) &&
        std::stoull(PQgetvalue(result.get(), 0, 4)) > config::k_max_response_bytes) {
        throw errors::response_too_large();
    }
    Outcome outcome;
    auto text = [&](int column) -> std::optional<std::string> {
        if (PQgetisnull(result.get(), 0, column)) {
            return std::nullopt;
        }
        return std::string(PQgetvalue(result.get(), 0, column));
    };
    if (auto total = text(0)) {
        outcome.total = std::stoll(*total);
    }
    outcome.page_total = std::stoll(text(1).value_or("0"));
    outcome.body = text(2);
    // The database sends booleans as "t" or "f", and a null counts as not inserted.
    outcome.inserted = text(3).value_or("f") == "t";
    return outcome;
}

// "[{...}]" → "{...}": json_agg's answer for exactly one row.
std::string only_element(const std::string& array) {
    // Strips the first and last character, whatever they are. "[]" becomes an empty string, and
    // text shorter than two characters is returned unchanged.
    return array.size() >= 2 ? array.substr(1, array.size() - 2) : array;
}

std::string content_range(long long offset, long long rows, std::optional<long long> total) {
    std::string range = rows > 0 ? std::to_string(offset) + "-" + std::to_string(offset + rows - 1)
                                 : std::string("*");
    return range + "/" + (total ? std::to_string(*total) : std::string("*"));
}

// Answers one request; the transaction decides what the caller may touch.
class Exchange {
public:
    // Preferences are read here, so an unacceptable schema header is refused before the path or
    // the database is touched. m_request is held by reference, so an Exchange must not outlive its
    // request.
    Exchange(const http::Request& request, pool::ConnectionPool& pool, SchemaCache& schema,
             pool::RequestIdentity identity)
        : m_request(request), m_pool(pool), m_schema(schema), m_identity(std::move(identity)),
          m_preferences(read_preferences(request)) {}

    http::Response answer() {
        auto resource = resource_of(m_request);
        auto snapshot = m_schema.current();
        try {
            return run(resource, *snapshot);
        } catch (const RestError& error) {
            // A name we do not know may have come with a migration since the
            // cache was loaded: look again once before refusing.
            if (!errors::names_unknown(error)) {
                throw;
            }
            // Snapshots are compared by identity: when the reload yields the same snapshot,
            // nothing new could answer differently, and the original refusal stands. Only one
            // retry is ever made.
            auto fresh = m_schema.reload_if_stale();
            if (fresh == snapshot) {
                throw;
            }
            return run(resource, *fresh);
        }
    }

private:
    http::Response run(const Resource& resource, const SchemaSnapshot& schema) {
        if (resource.target == Target::Function) {
            return call(resource.name, schema);
        }
        // The relation is looked up before the query string is parsed, so an unknown table is
        // reported even when the query is also malformed.
        const auto* relation = schema.relation(resource.name);
        if (!relation) {
            throw errors::unknown_relation(resource.name);
        }
        auto query = parse_api_query(parameters_of(m_request));
        switch (m_request.method()) {
        case verb::get:
        case verb::head:
            return read(schema, query, *relation);
        case verb::post:
        case verb::patch:
        case verb::delete_:
            return write(schema, query, *relation);
        default:
            throw errors::unsupported_method(m_request.method_string());
        }
    }

    // The Range header gives the base page. A top-level limit or offset in the query replaces the
    // matching part, so "?offset=20" keeps the Range's limit and takes offset 20.
    Page top_page(const ApiQuery& query) const {
        Page page;
        if (m_preferences.range) {
            page = *m_preferences.range;
        }
        if (const auto* level = query.level("")) {
            if (level->limit) {
                page.limit = level->limit;
            }
            if (level->offset) {
                page.offset = *level->offset;
            }
        }
        return page;
    }

    bool reading() const {
        return m_request.method() == verb::get || m_request.method() == verb::head;
    }

    http::Response read(const SchemaSnapshot& schema, const ApiQuery& query,
                        const RelationInfo& relation) {
        auto page = top_page(query);
        // Reads are capped and always carry the full representation, regardless of the Prefer
        // return setting.
        auto statement = capped(build_read(schema, query, relation, page, m_preferences.counting));
        pool::RequestTransaction transaction(m_pool, m_identity, pool::Access::ReadOnly);
        auto outcome = outcome_of(
            transaction.run(statement.sql, statement.parameters, pool::AfterStatement::Commit));
        auto status = Status::ok;
        // When the statement reports a total, an offset past it gives 416; offset 50 over 20 rows
        // fails, while offset 20 over 20 rows returns 200 with an empty page. A page shorter than
        // the total gives 206.
        if (outcome.total) {
            if (page.offset > *outcome.total) {
                throw errors::range_not_satisfiable(page.offset, *outcome.total);
            }
            if (outcome.page_total < *outcome.total) {
                status = Status::partial_content;
            }
        }
        auto response = respond(status, outcome, Representation::Full);
        response.set(http::beast_http::field::content_range,
                     content_range(page.offset, outcome.page_total, outcome.total));
        return response;
    }

    http::Response write(const SchemaSnapshot& schema, const ApiQuery& query,
                         const RelationInfo& relation) {
        WriteOptions options{m_preferences.representation, m_preferences.conflicts,
                             m_preferences.missing};
        // Writes report what they changed only when asked, or when the single
        // object check needs it.
        BuiltStatement statement;
        auto method = m_request.method();
        // A single object is wrapped as a one-row array. Any element that is not an object refuses
        // the whole body.
        if (method == verb::post) {
            auto body = json_body(m_request);
            if (body.is_object()) {
                body = nlohmann::json::array({body});
            }
            if (!body.is_array() || !std::all_of(body.begin(), body.end(),
                                                 [](const auto& row) { return row.is_object(); })) {
                throw errors::keys_do_not_match("Send one JSON object or an array of objects");
            }
            statement = build_insert(schema, query, relation, body, options);
        } else if (method == verb::patch) {
            auto body = json_body(m_request);
            if (!body.is_object()) {
                throw errors::invalid_body("An update takes one JSON object");
            }
            // An empty update touches nothing: no statement runs, the body is "[]", and page_total
            // stays 0.
            if (body.empty()) {
                Outcome nothing;
                nothing.body = "[]";
                return finish_write(nothing, options);
            }
            statement = build_update(schema, query, relation, body, options);
        } else {
            statement = build_delete(schema, query, relation, options);
        }
        return run_write(statement, options);
    }

    http::Response run_write(const BuiltStatement& statement, const WriteOptions& options) {
        auto outcome = run_settled(statement, pool::Access::ReadWrite, m_preferences.single_object);
        return finish_write(outcome, options);
    }

    // Runs the statement in the caller's transaction and ends it: rolled back
    // when a single object was asked for and the rows are not exactly one, or
    // when the client asked for a rollback; committed otherwise.
    Outcome run_settled(const BuiltStatement& statement, pool::Access access, bool check_single) {
        pool::RequestTransaction transaction(m_pool, m_identity, access);
        // The transaction is kept open only when something must be decided after the statement;
        // otherwise it commits with the statement itself.
        bool check_after = check_single || m_preferences.rollback;
        auto outcome = outcome_of(transaction.run(statement.sql, statement.parameters,
                                                  check_after ? pool::AfterStatement::KeepOpen
                                                              : pool::AfterStatement::Commit));
        // For example, a PATCH matching 3 rows with the object Accept is rolled back and refused
        // with "The result contains 3 rows", before anything is committed.
        if (check_single && outcome.page_total != 1) {
            transaction.rollback();
            throw errors::not_single(outcome.page_total);
        }
        if (m_preferences.rollback) {
            transaction.rollback();
        } else {
            transaction.commit();
        }
        return outcome;
    }

    http::Response finish_write(const Outcome& outcome, const WriteOptions& options) {
        auto method = m_request.method();
        Status status = Status::ok;
        if (method == verb::post) {
            // 200 only when conflicts are resolved rather than refused, no row was newly inserted,
            // and at least one row was affected; otherwise 201.
            bool all_updated =
                options.conflicts != Conflicts::Fail && !outcome.inserted && outcome.page_total > 0;
            status = all_updated ? Status::ok : Status::created;
        } else if (options.representation == Representation::Minimal) {
            status = Status::no_content;
        }
        auto response = respond(status, outcome, options.representation);
        response.set(http::beast_http::field::content_range,
                     method == verb::post ? std::string("*/*")
                                          : content_range(0, outcome.page_total, std::nullopt));
        return response;
    }

    http::Response call(const std::string& name, const SchemaSnapshot& schema) {
        auto method = m_request.method();
        if (method != verb::post && method != verb::get && method != verb::head) {
            throw errors::unsupported_method(m_request.method_string());
        }
        auto parameters = parameters_of(m_request);
        nlohmann::json arguments = nlohmann::json::object();
        ApiQuery query;
        // The argument names of every overload with this name are given to parse_api_query, and
        // its query.arguments become the call's argument object.
        if (reading()) {
            std::set<std::string> names;
            auto [first, last] = schema.functions.equal_range(name);
            for (auto it = first; it != last; ++it) {
                for (const auto& argument : it->second.arguments) {
                    names.insert(argument.name);
                }
            }
            query = parse_api_query(parameters, names);
            for (const auto& [key, value] : query.arguments) {
                arguments[key] = value;
            }
        } else {
            query = parse_api_query(parameters);
            // A POST body is taken whole. A non-object body is accepted only when the matched
            // function takes the whole body as its single argument.
            arguments = json_body(m_request);
        }
        auto match = find_function(schema, name, arguments);
        if (!match.function) {
            throw errors::function_not_found(
                name, arguments.is_object() ? arguments : nlohmann::json::object());
        }
        if (!arguments.is_object() && !match.whole_body) {
            throw errors::invalid_body("Procedure arguments are one JSON object of named values");
        }
        auto page = top_page(query);
        auto statement = capped(build_call(schema, query, match, arguments, page));
        auto returns = match.function->returns;
        bool is_set = returns == FunctionInfo::Returns::SetOfRows ||
                      returns == FunctionInfo::Returns::SetOfScalars;
        // The single-object check applies only to set-returning functions; GET and HEAD calls run
        // read-only.
        auto outcome =
            run_settled(statement, reading() ? pool::Access::ReadOnly : pool::Access::ReadWrite,
                        m_preferences.single_object && is_set);
        if (returns == FunctionInfo::Returns::Nothing) {
            return respond(Status::no_content, outcome, Representation::Minimal);
        }
        // A function returning one row is answered as the object, not a one-element array. A null
        // body becomes the JSON text "null".
        if (returns == FunctionInfo::Returns::Row && outcome.body) {
            outcome.body = only_element(*outcome.body);
        }
        if (!outcome.body) {
            outcome.body = "null";
        }
        auto response = respond(Status::ok, outcome, Representation::Full, is_set);
        if (is_set) {
            response.set(http::beast_http::field::content_range,
                         content_range(page.offset, outcome.page_total, outcome.total));
        }
        return response;
    }

    http::Response respond(Status status, const Outcome& outcome, Representation representation,
                           bool singular_applies = true) {
        std::string body;
        std::string type = "application/json; charset=utf-8";
        // A body is sent only for the full representation. With the object Accept, the row count
        // must be exactly 1 before the array brackets are stripped.
        if (representation == Representation::Full && outcome.body) {
            body = *outcome.body;
            if (m_preferences.single_object && singular_applies) {
                if (outcome.page_total != 1) {
                    throw errors::not_single(outcome.page_total);
                }
                body = only_element(body);
                type = "application/vnd.pgrst.object+json; charset=utf-8";
            }
        }
        // HEAD and 204 answers never carry a body, and a 204 also loses its content type.
        if (m_request.method() == verb::head || status == Status::no_content) {
            body.clear();
        }
        auto response = http::make_response(m_request, status, std::move(body), type);
        if (status == Status::no_content) {
            response.erase(http::beast_http::field::content_type);
        }
        return response;
    }

    const http::Request& m_request;
    pool::ConnectionPool& m_pool;
    SchemaCache& m_schema;
    pool::RequestIdentity m_identity;
    Preferences m_preferences;
};

http::Response error_response(const http::Request& request, Status status, std::string body) {
    return http::json_response(request, status, std::move(body));
}

} // namespace

RestService::RestService(std::shared_ptr<pool::ConnectionPool> pool, identity::Keys keys,
                         const std::string& conninfo)
    : m_pool(pool), m_keys(std::move(keys)), m_schema(std::move(pool)),
      m_reloads(conninfo, m_schema) {}

http::Response RestService::handle(const http::Request& request, const http::RequestContext&) {
    // When the caller is refused, the refusal is returned as the response; otherwise the variant
    // holds a RequestIdentity.
    auto caller = identity::identify_request(request, m_keys);
    if (auto refusal = identity::refusal_of(request, caller)) {
        return std::move(*refusal);
    }
    const auto& identity = std::get<pool::RequestIdentity>(caller);
    try {
        return Exchange(request, *m_pool, m_schema, identity).answer();
    } catch (const RestError& error) {
        // Database errors are mapped with the caller's role, and a pool timeout gets its own
        // waiting response; any other exception propagates.
        return error_response(request, error.status(), error.body());
    } catch (const db::DatabaseError& error) {
        auto refusal = errors::from_database(error, identity.role);
        return error_response(request, refusal.status(), refusal.body());
    } catch (const pool::PoolTimeout&) {
        return http::waited_too_long(request);
    }
}

} // namespace gastrovia::rest
