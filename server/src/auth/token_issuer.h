#pragma once

#include "auth/auth_settings.h"
#include "auth/user_record.h"
#include "jwt/jwt.h"

#include <nlohmann/json.hpp>
#include <string>

namespace gastrovia::auth {

// How the person proved who they are; recorded in the amr claim.
enum class SignInMethod { password, otp };

// The access token's claims for one user and session. `issuer` is the auth
// service's address as the client reached it.
nlohmann::json access_token_claims(const UserRecord& user, const std::string& session_id,
                                   SignInMethod method, const AuthSettings& settings,
                                   const std::string& issuer, jwt::TimePoint now);

// The session object: a fresh access token, the refresh token and the user.
nlohmann::ordered_json session_json(const UserRecord& user, const std::string& session_id,
                                    const std::string& refresh_token, SignInMethod method,
                                    const AuthSettings& settings, const std::string& issuer,
                                    jwt::TimePoint now = std::chrono::system_clock::now());

} // namespace gastrovia::auth
