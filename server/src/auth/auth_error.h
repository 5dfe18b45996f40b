#pragma once

#include "http/message.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace gastrovia::auth {

// A refusal as the official client reads it: HTTP status, a stable `code`
// the client switches on, and the message shown to people (what()). Thrown
// by the auth flows, answered by the route handler.
class AuthError : public std::runtime_error {
public:
    AuthError(http::Status status, std::string code, const std::string& message,
              nlohmann::json extra = nlohmann::json::object())
        : std::runtime_error(message), m_status(status), m_code(std::move(code)),
          m_extra(std::move(extra)) {}

    http::Status status() const { return m_status; }
    const std::string& code() const { return m_code; }
    // Extra keys merged into the body (the weak-password reasons).
    const nlohmann::json& extra() const { return m_extra; }

private:
    http::Status m_status;
    std::string m_code;
    nlohmann::json m_extra;
};

// The catalogue of refusals this service gives, with the platform's texts.
namespace errors {
AuthError invalid_credentials();
AuthError email_not_confirmed();
AuthError user_banned();
AuthError weak_password_length(std::size_t minimum);
AuthError password_too_long(std::size_t maximum);
AuthError same_password();
AuthError password_has_nul();
AuthError metadata_too_large(std::size_t maximum);
AuthError user_already_exists();
AuthError invalid_email();
AuthError missing_password();
AuthError otp_expired();
AuthError refresh_token_not_found();
AuthError refresh_token_already_used();
AuthError request_rate_limit();
AuthError email_rate_limit();
AuthError captcha_missing();
AuthError captcha_rejected();
AuthError no_authorization();
AuthError bad_jwt(std::string_view reason);
AuthError session_not_found();
AuthError user_not_found();
AuthError flow_state_not_found();
AuthError bad_code_verifier();
AuthError validation_failed(std::string message);
AuthError not_found(std::string message);
AuthError mail_failed();
AuthError unexpected_failure();
} // namespace errors

// {"code", "message", ...extra}, with the API version header the client
// needs to read `code` from a 2024-format body.
http::Response error_response(const http::Request& request, const AuthError& error);

} // namespace gastrovia::auth
