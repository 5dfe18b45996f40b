/*
 * Serves function calls. The caller is identified, the name is taken from the path and the body is
 * converted to JSON. In one pooled transaction for that caller, the code checks that
 * functions.<name>(jsonb) exists, then calls it and commits. The function's text result is
 * returned, and database or pool failures become JSON error answers.
 */
#include "functions/function_service.h"

#include "db/sql_text.h"
#include "db/sqlstate.h"
#include "http/query_string.h"
#include "http/waited_too_long.h"
#include "input/bounded_json.h"
#include "pool/request_transaction.h"

#include <nlohmann/json.hpp>

namespace gastrovia::functions {
namespace {

using http::Status;
using nlohmann::json;

constexpr std::string_view k_prefix = "/functions/v1/";

http::Response error_answer(const http::Request& request, Status status,
                            const std::string& message) {
    return http::json_response(
        request, status,
        json{{"error", message}}.dump(-1, ' ', false, json::error_handler_t::replace));
}

http::Response function_not_found(const http::Request& request) {
    return http::json_response(
        request, Status::not_found,
        R"({"code":"NOT_FOUND","message":"Requested function was not found"})");
}

struct BodyRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The body as the function receives it: JSON as is, any other text as a
// JSON string, nothing as an empty object.
json body_of(const http::Request& request) {
    if (request.body().empty()) {
        return json::object();
    }
    auto type = request[http::beast_http::field::content_type];
    // A substring test, so any content type containing "json" is parsed. With text/plain, a body
    // of hi reaches the function as the JSON string "hi".
    if (type.find("json") == std::string_view::npos) {
        return json(request.body());
    }
    auto read = json_input::read_json(request.body());
    // Both faults become a 400 through the catch in handle.
    if (read.fault == json_input::JsonFault::TooDeep) {
        throw BodyRefused("The request body is too deeply nested: " + read.problem + ".");
    }
    if (read.fault == json_input::JsonFault::Malformed) {
        throw BodyRefused("The request body is not valid JSON.");
    }
    return std::move(read.value);
}

} // namespace

FunctionService::FunctionService(std::shared_ptr<pool::ConnectionPool> pool, identity::Keys keys)
    : m_pool(std::move(pool)), m_keys(std::move(keys)) {}

http::Response FunctionService::handle(const http::Request& request, const http::RequestContext&) {
    auto caller = identity::identify_request(request, m_keys);
    // An unidentified or refused caller gets the refusal answer before the path or body is looked
    // at.
    if (auto refusal = identity::refusal_of(request, caller)) {
        return std::move(*refusal);
    }
    const auto& identity = std::get<pool::RequestIdentity>(caller);
    auto path = http::path_of(request.target());
    // std::min leaves an empty name when the path is no longer than the prefix. The slash test
    // runs after decoding, so "a%2Fb" is also not found.
    auto name = http::percent_decode(path.substr(std::min(path.size(), k_prefix.size())), false);
    if (name.empty() || name.find('/') != std::string::npos) {
        return function_not_found(request);
    }
    json body;
    try {
        body = body_of(request);
    } catch (const BodyRefused& refused) {
        return error_answer(request, Status::bad_request, refused.what());
    }

    try {
        pool::RequestTransaction transaction(*m_pool, identity);
        auto exists = transaction.run(
            "select to_regprocedure(format('functions.%I(jsonb)', $1::text)) is not null", {name});
        // "t" is PostgreSQL's text form of true.
        if (std::string_view(PQgetvalue(exists.get(), 0, 0)) != "t") {
            return function_not_found(request);
        }
        // The name is quoted and was just found among the functions.
        auto result =
            transaction.run("select functions." + db::quote_identifier(name) + "($1::jsonb)::text",
                            {body.dump()}, pool::AfterStatement::Commit);
        std::string answer =
            PQgetisnull(result.get(), 0, 0) ? "null" : PQgetvalue(result.get(), 0, 0);
        auto parsed = json_input::parse_or_discard(answer);
        // Any object with an "error" key answers 400, but the body is passed on unchanged. Text
        // that is not JSON parses to something other than an object and answers 200.
        bool failed = parsed.is_object() && parsed.contains("error");
        return http::json_response(request, failed ? Status::bad_request : Status::ok,
                                   std::move(answer));
    } catch (const db::DatabaseError& error) {
        // Here 42501 is 403 for every role, unlike status_for_sqlstate, which gives anonymous
        // callers 401.
        auto status = error.sqlstate() == "42501"
                          ? Status::forbidden
                          : db::status_for_sqlstate(error.sqlstate(), identity.role);
        return error_answer(request, status, db::public_message(error));
    } catch (const pool::PoolTimeout&) {
        return http::waited_too_long(request);
    }
}

} // namespace gastrovia::functions
