/*
 * Decides who is calling from the apikey and Authorization headers, and answers either a
 * RequestIdentity or a Refusal that holds the status, JSON body and WWW-Authenticate value.
 * check_api_key runs first in both api_key_gate and identify_caller, so a key that matches neither
 * known key is refused before any token is examined. A bearer equal to one of the keys takes that
 * key's identity; any other bearer must verify as a JWT and carry a usable role. Key refusals have
 * no WWW-Authenticate value, and refusal_response adds that header only when the value is present.
 */
#include "apikey/caller.h"

#include <nlohmann/json.hpp>

namespace gastrovia::apikey {
namespace {

using nlohmann::json;

std::string_view header_value(const http::Request& request, std::string_view name) {
    auto found = request.find(name);
    // A missing header reads as empty, the same as one sent with no value.
    return found == request.end() ? std::string_view{} : found->value();
}

// Compares without stopping at the first difference, so response times do
// not reveal how much of a guessed key was right.
bool same_secret(std::string_view given, std::string_view expected) {
    // Lengths differ: false at once. Otherwise every byte is visited and the XOR differences are
    // OR-ed together, so one mismatched byte anywhere leaves a nonzero result.
    if (given.size() != expected.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    }
    return difference == 0;
}

std::optional<pool::RequestIdentity> identity_of_key(std::string_view key, const Keys& keys) {
    // The publishable key is checked first. If both keys held the same text, it would give the
    // anonymous identity.
    if (same_secret(key, keys.publishable_key)) {
        return pool::RequestIdentity::anonymous();
    }
    if (same_secret(key, keys.service_key)) {
        return pool::RequestIdentity::service();
    }
    return std::nullopt;
}

Refusal key_refusal(const char* message, const char* hint) {
    // The third field is empty, so refusal_response sets no WWW-Authenticate header for key
    // errors.
    return {http::Status::unauthorized, json{{"message", message}, {"hint", hint}}.dump(), ""};
}

Refusal token_refusal(const char* code, std::string_view message) {
    json body = {{"code", code}, {"details", nullptr}, {"hint", nullptr}, {"message", message}};
    // The message goes into the header as it stands, quoted inside error_description.
    return {http::Status::unauthorized, body.dump(),
            "Bearer error=\"invalid_token\", error_description=\"" + std::string(message) + "\""};
}

Refusal refusal_for(jwt::JwtError error) {
    switch (error) {
    case jwt::JwtError::expired:
        // Expired and not-yet-valid tokens share code PGRST303. Malformed tokens, unsupported
        // algorithms and bad signatures fall through to PGRST301 with one generic message.
        return token_refusal("PGRST303", "JWT expired");
    case jwt::JwtError::not_yet_valid:
        return token_refusal("PGRST303", "JWT not yet valid");
    case jwt::JwtError::malformed:
    case jwt::JwtError::unsupported_algorithm:
    case jwt::JwtError::bad_signature:
        break;
    }
    return token_refusal("PGRST301", "JWT cryptographic operation failed");
}

CallerOutcome identity_of_token(std::string_view token, const Keys& keys, jwt::TimePoint now) {
    auto verified = jwt::verify(token, keys.jwt_secret, now);
    if (!verified) {
        return refusal_for(verified.error());
    }
    const auto& claims = verified.claims();
    auto role_claim = claims.find("role");
    // A verified token with no role claim acts as anon, keeping its claims with "role" set to
    // "anon".
    if (role_claim == claims.end()) {
        auto identity = pool::RequestIdentity::anonymous();
        identity.claims = claims;
        identity.claims["role"] = "anon";
        return identity;
    }
    // A role that is not a string is refused the same way as an unknown role name.
    auto role = role_claim->is_string() ? pool::role_from_name(role_claim->get<std::string>())
                                        : std::nullopt;
    if (!role) {
        return token_refusal("PGRST303",
                             "JWT role is not one of anon, authenticated, service_role");
    }
    // An authenticated role is refused when the claims do not name the user audience; the other
    // roles skip this check.
    if (*role == pool::RequestRole::Authenticated && !jwt::names_user_audience(claims)) {
        return token_refusal("PGRST303", "JWT audience is not \"authenticated\"");
    }
    return pool::RequestIdentity{*role, claims};
}

} // namespace

std::optional<Refusal> check_api_key(const http::Request& request, const Keys& keys) {
    auto key = header_value(request, "apikey");
    if (key.empty()) {
        return key_refusal("No API key found in request",
                           "No `apikey` request header or url param was found.");
    }
    if (!identity_of_key(key, keys)) {
        return key_refusal("Invalid API key",
                           "Double check your Supabase `anon` or `service_role` API key.");
    }
    return std::nullopt;
}

http::BodyGate api_key_gate(Keys keys) {
    return [keys = std::move(keys)](const http::Request& head) -> std::optional<http::Response> {
        if (auto refusal = check_api_key(head, keys)) {
            return refusal_response(head, *refusal);
        }
        return std::nullopt;
    };
}

CallerOutcome identify_caller(const http::Request& request, const Keys& keys, jwt::TimePoint now) {
    if (auto refusal = check_api_key(request, keys)) {
        return *refusal;
    }
    // Never empty here, because check_api_key has just accepted this same header, so dereferencing
    // it below is sound.
    auto key_identity = identity_of_key(header_value(request, "apikey"), keys);

    auto authorization = header_value(request, "authorization");
    constexpr std::string_view bearer = "Bearer ";
    // The "Bearer " prefix matches in any letter case. A header that is only "Bearer ", or that is
    // missing, leaves the caller with the apikey's identity.
    if (authorization.size() <= bearer.size() ||
        !std::equal(bearer.begin(), bearer.end(), authorization.begin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
        return *key_identity;
    }
    auto token = authorization.substr(bearer.size());
    // A bearer equal to either key acts as that key and is never parsed as a JWT.
    if (auto bearer_key = identity_of_key(token, keys)) {
        return *bearer_key;
    }
    return identity_of_token(token, keys, now);
}

http::Response refusal_response(const http::Request& request, const Refusal& refusal) {
    auto response = http::json_response(request, refusal.status, refusal.body);
    if (!refusal.authenticate.empty()) {
        response.set(http::beast_http::field::www_authenticate, refusal.authenticate);
    }
    return response;
}

} // namespace gastrovia::apikey
