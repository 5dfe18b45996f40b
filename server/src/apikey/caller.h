#pragma once

#include "http/message.h"
#include "http/router.h"
#include "jwt/jwt.h"
#include "pool/request_identity.h"

#include <optional>
#include <string>
#include <variant>

namespace gastrovia::apikey {

// The secrets that decide who a caller is. Never logged.
struct Keys {
    std::string publishable_key;
    std::string service_key;
    std::string jwt_secret;
};

// Why a caller was turned away, as the platform answers it.
struct Refusal {
    http::Status status = http::Status::unauthorized;
    std::string body;
    // WWW-Authenticate value for token errors; empty for key errors.
    std::string authenticate;
};

using CallerOutcome = std::variant<pool::RequestIdentity, Refusal>;

// Works out who is calling from the `apikey` header (the publishable key acts
// as anon, the service key as service_role) and the `Authorization: Bearer`
// token (a verified user JWT acts with its own role and claims; a bearer equal
// to one of the keys acts as that key).
CallerOutcome identify_caller(const http::Request& request, const Keys& keys,
                              jwt::TimePoint now = std::chrono::system_clock::now());

// The refusal for a request whose `apikey` header is missing or is not one
// of the keys; decided from the head alone, so a body from an unknown
// caller is never read.
std::optional<Refusal> check_api_key(const http::Request& request, const Keys& keys);

// A gate for routes that take bodies only from callers with a valid key.
http::BodyGate api_key_gate(Keys keys);

http::Response refusal_response(const http::Request& request, const Refusal& refusal);

} // namespace gastrovia::apikey
