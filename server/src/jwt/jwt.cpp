/*
 * Signs and verifies HS256 JWTs. verify works in a fixed order: split into exactly three parts,
 * decode the header and require alg HS256, then check the HMAC over the first two parts with
 * same_secret. Only after that are the claims decoded and exp and nbf compared with now, so the
 * payload of a token with a wrong signature is never parsed. sign builds the same shape with a
 * fixed header.
 */
#include "jwt/jwt.h"

#include "identity/same_secret.h"
#include "input/bounded_json.h"
#include "jwt/base64url.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <optional>

namespace gastrovia::jwt {
namespace {

constexpr std::string_view k_header = R"({"alg":"HS256","typ":"JWT"})";

// HMAC may write up to EVP_MAX_MD_SIZE bytes; the string keeps exactly `length` of them, which is
// 32 for SHA-256.
std::string hmac_sha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::optional<nlohmann::json> decode_object(std::string_view part) {
    auto text = base64url_decode(part);
    if (!text) {
        return std::nullopt;
    }
    // Malformed or too-deep JSON comes back as a discarded value, which is not an object, so both
    // cases end as nullopt.
    auto value = json_input::parse_or_discard(*text);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// Absent time claims pass; present ones must be numbers.
std::optional<JwtError> check_times(const nlohmann::json& claims, double now) {
    auto expires = claims.find("exp");
    auto not_before = claims.find("nbf");
    bool has_expires = expires != claims.end();
    bool has_not_before = not_before != claims.end();
    // A non-numeric exp or nbf, such as "exp":"soon", makes the whole token malformed rather than
    // the claim being ignored.
    if ((has_expires && !expires->is_number()) || (has_not_before && !not_before->is_number())) {
        return JwtError::malformed;
    }
    // Expiry is inclusive: exp 1000 at now 1000 is expired, while nbf 1000 at now 1000 passes.
    if (has_expires && expires->get<double>() <= now) {
        return JwtError::expired;
    }
    if (has_not_before && not_before->get<double>() > now) {
        return JwtError::not_yet_valid;
    }
    return std::nullopt;
}

} // namespace

std::string_view describe(JwtError error) {
    switch (error) {
    case JwtError::malformed:
        return "token is malformed";
    case JwtError::unsupported_algorithm:
        return "signing method is not HS256";
    case JwtError::bad_signature:
        return "signature is invalid";
    case JwtError::expired:
        return "token is expired";
    case JwtError::not_yet_valid:
        return "token is not valid yet";
    }
    // Reached only for a value outside the enumerators.
    return "token is invalid";
}

bool names_user_audience(const nlohmann::json& claims) {
    auto audience = claims.find("aud");
    if (audience == claims.end()) {
        return false;
    }
    if (audience->is_string()) {
        // An exact, case-sensitive match: "Authenticated" fails.
        return audience->get_ref<const std::string&>() == k_user_audience;
    }
    if (audience->is_array()) {
        for (const auto& entry : *audience) {
            if (entry.is_string() && entry.get_ref<const std::string&>() == k_user_audience) {
                return true;
            }
        }
    }
    return false;
}

std::int64_t unix_seconds(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string sign(const nlohmann::json& claims, std::string_view secret) {
    // The header is fixed text rather than a dump, so its encoded form never changes.
    std::string signing_input = base64url_encode(k_header) + "." + base64url_encode(claims.dump());
    return signing_input + "." + base64url_encode(hmac_sha256(secret, signing_input));
}

VerifyResult verify(std::string_view token, std::string_view secret, TimePoint now) {
    auto first_dot = token.find('.');
    // With no first dot, second_dot stays npos and the token is refused as malformed.
    auto second_dot =
        first_dot == std::string_view::npos ? first_dot : token.find('.', first_dot + 1);
    // Exactly two dots are required: "a.b" and "a.b.c.d" are both malformed.
    if (second_dot == std::string_view::npos ||
        token.find('.', second_dot + 1) != std::string_view::npos) {
        return JwtError::malformed;
    }
    auto header = decode_object(token.substr(0, first_dot));
    if (!header) {
        return JwtError::malformed;
    }
    auto algorithm = header->find("alg");
    // Any alg other than the string "HS256", such as "none", "HS512" or a number, is unsupported.
    if (algorithm == header->end() || *algorithm != "HS256") {
        return JwtError::unsupported_algorithm;
    }

    auto signature = base64url_decode(token.substr(second_dot + 1));
    if (!signature) {
        return JwtError::malformed;
    }
    // The signature is checked over the header and payload exactly as sent, up to the second dot,
    // not over re-encoded claims.
    auto expected = hmac_sha256(secret, token.substr(0, second_dot));
    if (!identity::same_secret(*signature, expected)) {
        return JwtError::bad_signature;
    }

    auto claims = decode_object(token.substr(first_dot + 1, second_dot - first_dot - 1));
    if (!claims) {
        return JwtError::malformed;
    }
    // now is cut to whole seconds before comparing, while exp and nbf are read as doubles and may
    // be fractional.
    if (auto refusal = check_times(*claims, static_cast<double>(unix_seconds(now)))) {
        return *refusal;
    }
    return std::move(*claims);
}

} // namespace gastrovia::jwt
