/*
 * Turns a socket's apikey or a channel's access_token into either a Caller or a Refusal. A
 * recognised key becomes that key's identity, and empty strings or strings shaped like keys are
 * refused. Anything else is checked as a JWT against the configured secret, and tokens without a
 * role are refused.
 */
#include "realtime/caller_identity.h"

namespace gastrovia::realtime {
namespace {

CallerOutcome identify_jwt(std::string_view token, const identity::Keys& keys,
                           SystemClock::time_point now) {
    auto outcome =
        identity::caller_of_token(token, keys.jwt_secret, identity::RolelessToken::refused, now);
    if (const auto* refusal = std::get_if<identity::TokenRefusal>(&outcome)) {
        if (refusal->fault == identity::TokenFault::expired) {
            // For example, a token 42 seconds past its expiry yields "InvalidJWTToken: Token has
            // expired 42 seconds ago".
            return Refusal{"InvalidJWTToken: Token has expired " +
                           std::to_string(refusal->expired_seconds_ago) + " seconds ago"};
        }
        return Refusal{"InvalidJWTToken: " + identity::describe(*refusal)};
    }
    return std::get<Caller>(std::move(outcome));
}

} // namespace

CallerOutcome identify_api_key(std::string_view apikey, const identity::Keys& keys,
                               SystemClock::time_point now) {
    if (auto key = identity::identity_of_key(apikey, keys)) {
        return Caller{std::move(*key), std::nullopt};
    }
    if (apikey.empty() || identity::is_key_not_token(apikey)) {
        return Refusal{"InvalidJWTToken: Invalid API key"};
    }
    return identify_jwt(apikey, keys, now);
}

CallerOutcome identify_access_token(std::string_view token, const identity::Keys& keys,
                                    SystemClock::time_point now) {
    // There is no key lookup here: the token goes straight to the JWT check.
    return identify_jwt(token, keys, now);
}

} // namespace gastrovia::realtime
