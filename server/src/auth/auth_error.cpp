/*
 * Builds the auth errors the endpoints throw: each pairs an HTTP status and a machine-readable
 * code with a message, and weak_password_length also adds extra JSON. error_response turns one of
 * them into the JSON reply. The same code can come with different statuses, for example
 * validation_failed with 400 or 422, so clients should read code and status together.
 */
#include "auth/auth_error.h"

namespace gastrovia::auth {
namespace errors {

using http::Status;

// Status 400, not 401.
AuthError invalid_credentials() {
    return AuthError{Status::bad_request, "invalid_credentials", "Invalid login credentials"};
}
AuthError email_not_confirmed() {
    return AuthError{Status::bad_request, "email_not_confirmed", "Email not confirmed"};
}
AuthError user_banned() {
    return AuthError{Status::bad_request, "user_banned", "User is banned"};
}
// With minimum 6 the body becomes {"code":"weak_password","message":"Password should be at least 6
// characters.","weak_password":{"reasons":["length"]}}.
AuthError weak_password_length(std::size_t minimum) {
    return AuthError{Status::unprocessable_entity,
                     "weak_password",
                     "Password should be at least " + std::to_string(minimum) + " characters.",
                     {{"weak_password", {{"reasons", {"length"}}}}}};
}
AuthError password_too_long(std::size_t maximum) {
    return AuthError{Status::unprocessable_entity, "validation_failed",
                     "Password cannot be longer than " + std::to_string(maximum) + " characters"};
}
AuthError password_has_nul() {
    return AuthError{Status::unprocessable_entity, "validation_failed",
                     "Password cannot contain a NUL character"};
}
AuthError metadata_too_large(std::size_t maximum) {
    return AuthError{Status::bad_request, "validation_failed",
                     "User metadata cannot be larger than " + std::to_string(maximum) +
                         " bytes; store larger data in a table instead"};
}
AuthError same_password() {
    return AuthError{Status::unprocessable_entity, "same_password",
                     "New password should be different from the old password."};
}
AuthError user_already_exists() {
    return AuthError{Status::unprocessable_entity, "user_already_exists",
                     "User already registered"};
}
AuthError invalid_email() {
    return AuthError{Status::bad_request, "validation_failed",
                     "Unable to validate email address: invalid format"};
}
AuthError missing_password() {
    return AuthError{Status::bad_request, "validation_failed", "Signup requires a valid password"};
}
// 403 both for a code that is wrong and for one that has expired; the message does not tell them
// apart.
AuthError otp_expired() {
    return AuthError{Status::forbidden, "otp_expired", "Token has expired or is invalid"};
}
AuthError refresh_token_not_found() {
    return AuthError{Status::bad_request, "refresh_token_not_found",
                     "Invalid Refresh Token: Refresh Token Not Found"};
}
AuthError refresh_token_already_used() {
    return AuthError{Status::bad_request, "refresh_token_already_used",
                     "Invalid Refresh Token: Already Used"};
}
// Both limits answer 429; only the code shows whether requests or mails ran out.
AuthError request_rate_limit() {
    return AuthError{Status::too_many_requests, "over_request_rate_limit",
                     "Request rate limit reached"};
}
AuthError email_rate_limit() {
    return AuthError{Status::too_many_requests, "over_email_send_rate_limit",
                     "email rate limit exceeded"};
}
// Both captcha failures share one code; only the message shows whether the token was missing or
// rejected.
AuthError captcha_missing() {
    return AuthError{
        Status::bad_request, "captcha_failed",
        "captcha protection: request disallowed (no captcha response (captcha_token) found "
        "in request)"};
}
AuthError captcha_rejected() {
    return AuthError{
        Status::bad_request, "captcha_failed",
        "captcha protection: request disallowed (captcha verification process failed)"};
}
// The only 401 here. Token, user and session problems after parsing are all 403.
AuthError no_authorization() {
    return AuthError{Status::unauthorized, "no_authorization",
                     "This endpoint requires a valid Bearer token"};
}
// The reason is appended after a comma, for example "..., missing sub or session_id claim".
AuthError bad_jwt(std::string_view reason) {
    return AuthError{Status::forbidden, "bad_jwt",
                     "invalid JWT: unable to parse or verify signature, " + std::string(reason)};
}
AuthError session_not_found() {
    return AuthError{Status::forbidden, "session_not_found",
                     "Session from session_id claim in JWT does not exist"};
}
AuthError user_not_found() {
    return AuthError{Status::forbidden, "user_not_found",
                     "User from sub claim in JWT does not exist"};
}
// route returns this for every pkce grant.
AuthError flow_state_not_found() {
    return AuthError{Status::not_found, "flow_state_not_found",
                     "invalid flow state, no valid flow state found"};
}
AuthError bad_code_verifier() {
    return AuthError{Status::bad_request, "bad_code_verifier",
                     "code challenge does not match previously saved code verifier"};
}
// Status 400 here, while the password length and NUL checks use 422 with the same code.
AuthError validation_failed(std::string message) {
    return AuthError{Status::bad_request, "validation_failed", std::move(message)};
}
AuthError not_found(std::string message) {
    return AuthError{Status::not_found, "not_found", std::move(message)};
}
// Reported under the generic unexpected_failure code, with a message specific to mail.
AuthError mail_failed() {
    return AuthError{Status::internal_server_error, "unexpected_failure",
                     "Error sending email: the message could not be sent, try again in a moment"};
}
AuthError unexpected_failure() {
    return AuthError{Status::internal_server_error, "unexpected_failure",
                     "Unexpected failure, please try again in a moment"};
}

} // namespace errors

http::Response error_response(const http::Request& request, const AuthError& error) {
    // extra is copied first, so an extra key named "code" or "message" is overwritten.
    // nlohmann::json sorts object keys, so the body's keys come out in alphabetical order.
    nlohmann::json body = error.extra();
    body["code"] = error.code();
    body["message"] = error.what();
    auto response = http::json_response(request, error.status(), body.dump());
    response.set("X-Supabase-Api-Version", "2024-01-01");
    return response;
}

} // namespace gastrovia::auth
