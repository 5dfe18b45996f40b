/*
 * Turns a refusal into an exception that carries a status, a code, details and a hint, and renders
 * it as a JSON body and a full response. A flag adds a Bearer challenge header. The
 * platform_errors catalogue builds the shared refusals, and every token refusal goes through one
 * helper, so each is answered 401 with the challenge.
 */
#include "http/platform_error.h"

namespace gastrovia::http {

PlatformError::PlatformError(Status status, std::string code, std::string message,
                             nlohmann::json details, nlohmann::json hint)
    : std::runtime_error(std::move(message)), m_status(status), m_code(std::move(code)),
      m_details(std::move(details)), m_hint(std::move(hint)) {}

std::string PlatformError::body() const {
    nlohmann::json body = {
        {"code", m_code}, {"details", m_details}, {"hint", m_hint}, {"message", what()}};
    // An indent of -1 gives compact output; replace swaps invalid UTF-8 in the message or details
    // for the replacement character instead of letting dump throw.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Response PlatformError::response(const Request& request) const {
    auto response = json_response(request, m_status, body());
    if (m_token_challenge) {
        // The message goes between the quotes as it stands, so the header carries the same wording
        // as the body's message field.
        response.set(beast_http::field::www_authenticate,
                     "Bearer error=\"invalid_token\", error_description=\"" + std::string(what()) +
                         "\"");
    }
    return response;
}

// Returns itself so a catalogue entry can chain it onto the constructor; the copy returned by
// value keeps the flag.
PlatformError& PlatformError::with_token_challenge() {
    m_token_challenge = true;
    return *this;
}

namespace platform_errors {
namespace {

PlatformError token_refused(const char* code, std::string message) {
    return PlatformError(Status::unauthorized, code, std::move(message)).with_token_challenge();
}

} // namespace

PlatformError pool_timeout() {
    return PlatformError(Status::gateway_timeout, "PGRST003",
                         "Timed out acquiring connection from connection pool.");
}

PlatformError jwt_unverifiable() {
    return token_refused("PGRST301", "JWT cryptographic operation failed");
}

PlatformError jwt_expired() {
    return token_refused("PGRST303", "JWT expired");
}

PlatformError jwt_not_yet_valid() {
    return token_refused("PGRST303", "JWT not yet valid");
}

PlatformError jwt_role_unknown() {
    return token_refused("PGRST303", "JWT role is not one of anon, authenticated, service_role");
}

PlatformError jwt_audience_not_users() {
    return token_refused("PGRST303", "JWT audience is not \"authenticated\"");
}

} // namespace platform_errors
} // namespace gastrovia::http
