/*
 * Decides who an HTTP request acts for and turns a failed decision into a response.
 * identify_request always runs check_api_key first, so the bearer token is only looked at once the
 * apikey header names a known key. A bearer equal to a key is matched next, and only then is it
 * verified as a JWT, with roleless tokens acting as anon. refusal_of sends KeyFault to the
 * gateway's 401 body and TokenRefusal through error_for to the platform errors. api_key_gate
 * applies the same key check to a request head before any body is read.
 */
#include "identity/request_caller.h"

#include "http/platform_error.h"
#include "identity/bearer.h"

#include <nlohmann/json.hpp>

namespace gastrovia::identity {
namespace {

std::string_view api_key_of(const http::Request& request) {
    auto found = request.find("apikey");
    return found == request.end() ? std::string_view{} : found->value();
}

// role_missing and role_unknown share one error. unverifiable, and any value outside the switch,
// fall through to jwt_unverifiable.
http::PlatformError error_for(const TokenRefusal& refusal) {
    namespace errors = http::platform_errors;
    switch (refusal.fault) {
    case TokenFault::expired:
        return errors::jwt_expired();
    case TokenFault::not_yet_valid:
        return errors::jwt_not_yet_valid();
    case TokenFault::role_missing:
    case TokenFault::role_unknown:
        return errors::jwt_role_unknown();
    case TokenFault::audience_not_users:
        return errors::jwt_audience_not_users();
    case TokenFault::unverifiable:
        break;
    }
    return errors::jwt_unverifiable();
}

} // namespace

std::optional<KeyFault> check_api_key(const http::Request& request, const Keys& keys) {
    auto key = api_key_of(request);
    if (key.empty()) {
        return KeyFault::missing;
    }
    if (!identity_of_key(key, keys)) {
        return KeyFault::unknown;
    }
    return std::nullopt;
}

RequestOutcome identify_request(const http::Request& request, const Keys& keys,
                                jwt::TimePoint now) {
    if (auto fault = check_api_key(request, keys)) {
        return *fault;
    }
    auto token = bearer_token(request);
    if (token.empty()) {
        // The dereference holds because check_api_key has just shown the apikey header matches a
        // key, so identity_of_key returns a value.
        return *identity_of_key(api_key_of(request), keys);
    }
    // Because this match comes first, a key passed as the bearer never reaches JWT verification.
    if (auto bearer_key = identity_of_key(token, keys)) {
        return *bearer_key;
    }
    auto outcome = caller_of_token(token, keys.jwt_secret, RolelessToken::acts_as_anon, now);
    if (auto* refusal = std::get_if<TokenRefusal>(&outcome)) {
        return *refusal;
    }
    // Only the identity is returned here; the Caller's expiry is dropped.
    return std::get<Caller>(std::move(outcome)).identity;
}

http::BodyGate api_key_gate(Keys keys) {
    // The keys are moved into the lambda, so the gate owns its own copy for as long as it lives.
    return [keys = std::move(keys)](const http::Request& head) -> std::optional<http::Response> {
        if (auto fault = check_api_key(head, keys)) {
            return refusal_response(head, *fault);
        }
        return std::nullopt;
    };
}

// The message and hint differ by fault, but both answers are 401.
http::Response refusal_response(const http::Request& request, KeyFault fault) {
    nlohmann::json body =
        fault == KeyFault::missing
            ? nlohmann::json{{"message", "No API key found in request"},
                             {"hint", "No `apikey` request header or url param was found."}}
            : nlohmann::json{
                  {"message", "Invalid API key"},
                  {"hint", "Double check your Supabase `anon` or `service_role` API key."}};
    return http::json_response(request, http::Status::unauthorized, body.dump());
}

std::optional<http::Response> refusal_of(const http::Request& request,
                                         const RequestOutcome& outcome) {
    if (const auto* fault = std::get_if<KeyFault>(&outcome)) {
        return refusal_response(request, *fault);
    }
    if (const auto* refusal = std::get_if<TokenRefusal>(&outcome)) {
        return error_for(*refusal).response(request);
    }
    return std::nullopt;
}

} // namespace gastrovia::identity
