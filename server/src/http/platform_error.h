#pragma once

#include "http/message.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace gastrovia::http {

// A failure answered with the platform's error body
// {"code", "details", "hint", "message"}, thrown from any stage of a request.
// Made only through a catalogue (below, and one per service for its own
// stages), so each code has one status and one wording.
class PlatformError : public std::runtime_error {
public:
    PlatformError(Status status, std::string code, std::string message,
                  nlohmann::json details = nullptr, nlohmann::json hint = nullptr);

    Status status() const { return m_status; }
    const std::string& code() const { return m_code; }
    std::string body() const;
    Response response(const Request& request) const;

    // A refused token is answered with a WWW-Authenticate challenge too.
    PlatformError& with_token_challenge();

private:
    Status m_status;
    std::string m_code;
    nlohmann::json m_details;
    nlohmann::json m_hint;
    bool m_token_challenge = false;
};

// The refusals every data service gives alike, before its own stages run.
namespace platform_errors {

// No worker or database connection was free in time (PGRST003).
PlatformError pool_timeout();

// The bearer token (PGRST301 when it cannot be verified, PGRST303 when its
// claims are refused).
PlatformError jwt_unverifiable();
PlatformError jwt_expired();
PlatformError jwt_not_yet_valid();
PlatformError jwt_role_unknown();
PlatformError jwt_audience_not_users();

} // namespace platform_errors

} // namespace gastrovia::http
