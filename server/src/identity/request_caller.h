#pragma once

#include "http/message.h"
#include "http/router.h"
#include "identity/keys.h"
#include "identity/token_caller.h"

#include <optional>
#include <variant>

namespace gastrovia::identity {

// Why a request was turned away before any service saw it: no `apikey`
// header, or one that is none of the keys.
enum class KeyFault { missing, unknown };

using RequestOutcome = std::variant<pool::RequestIdentity, KeyFault, TokenRefusal>;

// Who calls the HTTP services: the `apikey` header must be one of the keys
// and acts as that key, unless an `Authorization: Bearer` token says more (a
// verified JWT acts with its own role and claims; a bearer equal to one of
// the keys acts as that key).
RequestOutcome identify_request(const http::Request& request, const Keys& keys,
                                jwt::TimePoint now = std::chrono::system_clock::now());

// The key check alone, decided from the head, so a body from an unknown
// caller is never read; services that read the bearer token their own way
// (auth) use this too.
std::optional<KeyFault> check_api_key(const http::Request& request, const Keys& keys);

// A gate for routes that take bodies only from callers with a valid key.
http::BodyGate api_key_gate(Keys keys);

// The gateway's answer to a request without a valid key.
http::Response refusal_response(const http::Request& request, KeyFault fault);

// The answer that turns the caller away (the gateway's for keys, the data
// services' 401 with a WWW-Authenticate challenge for tokens), or nullopt
// when the outcome is an identity.
std::optional<http::Response> refusal_of(const http::Request& request,
                                         const RequestOutcome& outcome);

} // namespace gastrovia::identity
