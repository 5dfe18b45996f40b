#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace gastrovia::jwt {

using TimePoint = std::chrono::system_clock::time_point;

// Why a token was refused. Callers map these to their own error bodies.
enum class JwtError {
    malformed,             // not three base64url parts, or not JSON objects
    unsupported_algorithm, // header alg is anything but HS256 (including "none")
    bad_signature,         // signed with another secret, or altered after signing
    expired,               // exp is at or before now
    not_yet_valid,         // nbf is after now
};

// A short English text for logs and error messages (never includes the token).
std::string_view describe(JwtError error);

// The claims of a verified token, or why it was refused.
class VerifyResult {
public:
    VerifyResult(nlohmann::json claims) : m_outcome(std::move(claims)) {}
    VerifyResult(JwtError error) : m_outcome(error) {}

    bool ok() const { return std::holds_alternative<nlohmann::json>(m_outcome); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const nlohmann::json& claims() const { return std::get<nlohmann::json>(m_outcome); }
    // Only when !ok().
    JwtError error() const { return std::get<JwtError>(m_outcome); }

private:
    std::variant<nlohmann::json, JwtError> m_outcome;
};

// Signs the claims (a JSON object) as an HS256 JWT with header
// {"alg":"HS256","typ":"JWT"}.
std::string sign(const nlohmann::json& claims, std::string_view secret);

// Checks structure, algorithm (HS256 only), signature (constant-time) and the
// exp/nbf claims against `now`, which tests set to move the clock.
VerifyResult verify(std::string_view token, std::string_view secret,
                    TimePoint now = std::chrono::system_clock::now());

// The audience of every token issued to a signed-in user. A token made with
// the same secret for another audience must not act as a user.
inline constexpr std::string_view k_user_audience = "authenticated";

// True when `aud` is the user audience, or a list that holds it.
bool names_user_audience(const nlohmann::json& claims);

// Seconds since the Unix epoch, the unit of iat/exp/nbf.
std::int64_t unix_seconds(TimePoint time);

} // namespace gastrovia::jwt
