#include "realtime/caller_identity.h"

#include "input/bounded_json.h"
#include "jwt/base64url.h"
#include "jwt/jwt.h"

#include <openssl/crypto.h>

namespace gastrovia::realtime {
namespace {

using nlohmann::json;

// The exp claim of a token whose signature already checked out, to say how
// long ago it ran out.
std::optional<std::int64_t> expiry_of(std::string_view token) {
    auto first = token.find('.');
    auto second = token.find('.', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return std::nullopt;
    }
    auto payload = jwt::base64url_decode(token.substr(first + 1, second - first - 1));
    if (!payload) {
        return std::nullopt;
    }
    auto claims = json_input::parse_or_discard(*payload);
    if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number()) {
        return std::nullopt;
    }
    return claims["exp"].get<std::int64_t>();
}

CallerOutcome identify_jwt(std::string_view token, const KeyRing& keys,
                           SystemClock::time_point now) {
    auto verified = jwt::verify(token, keys.jwt_secret, now);
    if (!verified) {
        if (verified.error() == jwt::JwtError::expired) {
            auto exp = expiry_of(token).value_or(jwt::unix_seconds(now));
            return Refusal{"InvalidJWTToken: Token has expired " +
                           std::to_string(jwt::unix_seconds(now) - exp) + " seconds ago"};
        }
        return Refusal{"InvalidJWTToken: " + std::string(jwt::describe(verified.error()))};
    }
    const auto& claims = verified.claims();
    auto role_claim = claims.value("role", json(nullptr));
    auto role =
        role_claim.is_string() ? pool::role_from_name(role_claim.get<std::string>()) : std::nullopt;
    if (!role) {
        return Refusal{"InvalidJWTToken: The token's role is not one this server grants"};
    }
    if (*role == pool::RequestRole::Authenticated && !jwt::names_user_audience(claims)) {
        return Refusal{"InvalidJWTToken: The token's audience is not \"authenticated\""};
    }
    Caller caller{{*role, claims}, std::nullopt};
    if (claims.contains("exp") && claims["exp"].is_number()) {
        caller.expires_at = claims["exp"].get<std::int64_t>();
    }
    return caller;
}

// The service key is a secret: compare without leaking where it differs.
bool same_secret(std::string_view given, std::string_view expected) {
    return !expected.empty() && given.size() == expected.size() &&
           CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

} // namespace

bool is_key_not_token(std::string_view token) {
    return token.starts_with("sb_");
}

CallerOutcome identify_api_key(std::string_view apikey, const KeyRing& keys,
                               SystemClock::time_point now) {
    if (same_secret(apikey, keys.publishable_key)) {
        return Caller{pool::RequestIdentity::anonymous(), std::nullopt};
    }
    if (same_secret(apikey, keys.service_key)) {
        return Caller{pool::RequestIdentity::service(), std::nullopt};
    }
    if (apikey.empty() || is_key_not_token(apikey)) {
        return Refusal{"InvalidJWTToken: Invalid API key"};
    }
    return identify_jwt(apikey, keys, now);
}

CallerOutcome identify_access_token(std::string_view token, const KeyRing& keys,
                                    SystemClock::time_point now) {
    return identify_jwt(token, keys, now);
}

} // namespace gastrovia::realtime
