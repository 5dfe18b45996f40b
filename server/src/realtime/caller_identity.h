#pragma once

#include "pool/request_identity.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gastrovia::realtime {

// The keys a socket or channel may present.
struct KeyRing {
    std::string publishable_key;
    std::string service_key;
    std::string jwt_secret;
};

// Who a socket or channel acts for, and until when (unix seconds; nullopt for
// the fixed keys, which do not expire).
struct Caller {
    pool::RequestIdentity identity;
    std::optional<std::int64_t> expires_at;

    bool expired_at(std::int64_t now) const { return expires_at && *expires_at <= now; }
};

// Why a key or token was refused, in the platform's "<Code>: <text>" form.
struct Refusal {
    std::string reason;
};

using CallerOutcome = std::variant<Caller, Refusal>;

using SystemClock = std::chrono::system_clock;

// The socket's `apikey`: the publishable key acts as anon, the service key as
// service_role, and a signed JWT as whatever role it carries.
CallerOutcome identify_api_key(std::string_view apikey, const KeyRing& keys,
                               SystemClock::time_point now = SystemClock::now());

// A channel's `access_token` (a user's JWT). Tokens that are keys of the new
// format ("sb_...") are not tokens: the caller keeps the socket's identity.
CallerOutcome identify_access_token(std::string_view token, const KeyRing& keys,
                                    SystemClock::time_point now = SystemClock::now());

bool is_key_not_token(std::string_view token);

} // namespace gastrovia::realtime
