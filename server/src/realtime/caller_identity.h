#pragma once

#include "identity/keys.h"
#include "identity/token_caller.h"

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

namespace gastrovia::realtime {

using identity::Caller;

// Why a key or token was refused, in the platform's "<Code>: <text>" form.
struct Refusal {
    std::string reason;
};

using CallerOutcome = std::variant<Caller, Refusal>;

using SystemClock = std::chrono::system_clock;

// The socket's `apikey`: the publishable key acts as anon, the service key as
// service_role, and a signed JWT as whatever role it carries.
CallerOutcome identify_api_key(std::string_view apikey, const identity::Keys& keys,
                               SystemClock::time_point now = SystemClock::now());

// A channel's `access_token` (a user's JWT). Tokens that are keys of the new
// format ("sb_...") are not tokens: the caller keeps the socket's identity
// (see identity::is_key_not_token).
CallerOutcome identify_access_token(std::string_view token, const identity::Keys& keys,
                                    SystemClock::time_point now = SystemClock::now());

} // namespace gastrovia::realtime
