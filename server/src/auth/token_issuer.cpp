/*
 * Builds the access token claims and the session response from a user record, a session id and the
 * auth settings. session_json signs the claims from access_token_claims with the configured
 * secret. It copies their exp into expires_at, so the response and the token always state the same
 * expiry.
 */
#include "auth/token_issuer.h"

namespace gastrovia::auth {

nlohmann::json access_token_claims(const UserRecord& user, const std::string& session_id,
                                   SignInMethod method, const AuthSettings& settings,
                                   const std::string& issuer, jwt::TimePoint now) {
    // iat, exp and the amr timestamp all come from this one value. With a 3600 second lifetime and
    // now at 1000 seconds since the epoch, exp is 4600.
    auto issued_at = jwt::unix_seconds(now);
    // amr holds a single entry naming password or otp. phone is always empty and aal always aal1.
    return {
        {"iss", issuer},
        {"sub", user.id},
        {"aud", user.aud},
        {"exp", issued_at + settings.access_token_lifetime.count()},
        {"iat", issued_at},
        {"email", user.email},
        {"phone", ""},
        {"app_metadata", user.app_metadata},
        {"user_metadata", user.user_metadata},
        {"role", user.role},
        {"aal", "aal1"},
        {"amr",
         {{{"method", method == SignInMethod::password ? "password" : "otp"},
           {"timestamp", issued_at}}}},
        {"session_id", session_id},
        {"is_anonymous", user.is_anonymous},
    };
}

nlohmann::ordered_json session_json(const UserRecord& user, const std::string& session_id,
                                    const std::string& refresh_token, SignInMethod method,
                                    const AuthSettings& settings, const std::string& issuer,
                                    jwt::TimePoint now) {
    auto claims = access_token_claims(user, session_id, method, settings, issuer, now);
    // ordered_json keeps the fields in the order they are set here, unlike the plain json used for
    // the claims.
    nlohmann::ordered_json session;
    session["access_token"] = jwt::sign(claims, settings.jwt_secret);
    session["token_type"] = "bearer";
    session["expires_in"] = settings.access_token_lifetime.count();
    session["expires_at"] = claims["exp"];
    session["refresh_token"] = refresh_token;
    session["user"] = user_json(user);
    return session;
}

} // namespace gastrovia::auth
