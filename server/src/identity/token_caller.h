#pragma once

#include "jwt/jwt.h"
#include "pool/request_identity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gastrovia::identity {

// Who a request, socket or channel acts for, and until when (unix seconds;
// nullopt for the fixed keys, which do not expire).
struct Caller {
    pool::RequestIdentity identity;
    std::optional<std::int64_t> expires_at;

    bool expired_at(std::int64_t now) const { return expires_at && *expires_at <= now; }
};

// Why a token acts for nobody. Each protocol words these its own way.
enum class TokenFault {
    unverifiable,       // malformed, another algorithm, or another secret's signature
    expired,            // exp at or before now
    not_yet_valid,      // nbf after now
    role_missing,       // no role claim, where one is required
    role_unknown,       // a role that is none of anon, authenticated, service_role
    audience_not_users, // an authenticated token for an audience other than users
};

struct TokenRefusal {
    TokenFault fault;
    // What the signature and time checks found, when they refused it.
    std::optional<jwt::JwtError> verification = std::nullopt;
    // For an expired token whose signature checked out: how long ago it ran out.
    std::int64_t expired_seconds_ago = 0;
};

// A short English text for logs and error messages (never the token).
std::string describe(const TokenRefusal& refusal);

using TokenOutcome = std::variant<Caller, TokenRefusal>;

// A token without a role acts as anon through REST and functions; the change
// feed wants every token to say what it is.
enum class RolelessToken { acts_as_anon, refused };

// Verifies a JWT signed with `jwt_secret` and tells who it acts for: its role
// with all its claims, and its expiry.
TokenOutcome caller_of_token(std::string_view token, std::string_view jwt_secret,
                             RolelessToken roleless,
                             jwt::TimePoint now = std::chrono::system_clock::now());

} // namespace gastrovia::identity
