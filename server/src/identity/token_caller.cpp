/*
 * Turns a JWT into a Caller or a TokenRefusal. jwt::verify checks the signature and times first.
 * caller_of_token then reads exp for the expiry and checks the role and, for authenticated tokens,
 * the audience. On a refused token verify returns no claims, so refusal_for reads exp from the
 * payload again (through expiry_of) to say how long ago an expired token ran out. describe prefers
 * the verification error's text and otherwise words the role or audience fault.
 */
#include "identity/token_caller.h"

#include "input/bounded_json.h"
#include "jwt/base64url.h"

namespace gastrovia::identity {
namespace {

using nlohmann::json;

// The exp claim of a token whose signature already checked out, to say how
// long ago it ran out.
std::optional<std::int64_t> expiry_of(std::string_view token) {
    // If the first search fails, first + 1 wraps to 0. Whatever the second search then finds is
    // ignored, because the test below returns on first being npos.
    auto first = token.find('.');
    auto second = token.find('.', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return std::nullopt;
    }
    // Only the text between the first two dots is decoded; anything after the second dot is not
    // looked at here.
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

TokenRefusal refusal_for(jwt::JwtError error, std::string_view token, jwt::TimePoint now) {
    switch (error) {
    case jwt::JwtError::expired: {
        auto now_seconds = jwt::unix_seconds(now);
        // If exp cannot be read, value_or(now) makes the age 0. With now 1000 and exp 940 the
        // token ran out 60 seconds ago.
        return {TokenFault::expired, error, now_seconds - expiry_of(token).value_or(now_seconds)};
    }
    case jwt::JwtError::not_yet_valid:
        // Verification faults carry the JwtError; the role and audience refusals below leave it
        // empty, which is what describe branches on.
        return {TokenFault::not_yet_valid, error};
    case jwt::JwtError::malformed:
    case jwt::JwtError::unsupported_algorithm:
    case jwt::JwtError::bad_signature:
        break;
    }
    return {TokenFault::unverifiable, error};
}

} // namespace

std::string describe(const TokenRefusal& refusal) {
    if (refusal.verification) {
        return std::string(jwt::describe(*refusal.verification));
    }
    if (refusal.fault == TokenFault::audience_not_users) {
        return "the token's audience is not \"authenticated\"";
    }
    return "the token's role is not one this server grants";
}

TokenOutcome caller_of_token(std::string_view token, std::string_view jwt_secret,
                             RolelessToken roleless, jwt::TimePoint now) {
    auto verified = jwt::verify(token, jwt_secret, now);
    if (!verified) {
        return refusal_for(verified.error(), token, now);
    }
    const auto& claims = verified.claims();
    // The caller starts as anon with every verified claim. The role is replaced only after it
    // passes the checks below.
    Caller caller{{pool::RequestRole::Anon, claims}, std::nullopt};
    if (auto exp = claims.find("exp"); exp != claims.end() && exp->is_number()) {
        caller.expires_at = exp->get<std::int64_t>();
    }
    auto role_claim = claims.find("role");
    if (role_claim == claims.end()) {
        if (roleless == RolelessToken::refused) {
            return TokenRefusal{TokenFault::role_missing};
        }
        // Writing "anon" into the claims makes them name the role the caller acts with.
        caller.identity.claims["role"] = "anon";
        return caller;
    }
    // A role that is not a string, such as 5, is refused as unknown, just like an unrecognised
    // name.
    auto role = role_claim->is_string() ? pool::role_from_name(role_claim->get<std::string>())
                                        : std::nullopt;
    if (!role) {
        return TokenRefusal{TokenFault::role_unknown};
    }
    // Only the authenticated role needs the user audience; anon and service_role tokens skip this
    // check.
    if (*role == pool::RequestRole::Authenticated && !jwt::names_user_audience(claims)) {
        return TokenRefusal{TokenFault::audience_not_users};
    }
    caller.identity.role = *role;
    return caller;
}

} // namespace gastrovia::identity
