#pragma once

#include "config/settings.h"
#include "pool/request_identity.h"

#include <optional>
#include <string>
#include <string_view>

namespace gastrovia::identity {

// The secrets that decide who a caller is, shared by every service. Never
// logged.
struct Keys {
    std::string publishable_key;
    std::string service_key;
    std::string jwt_secret;
};

Keys keys_of(const config::Settings& settings);

// The publishable key acts as anon, the service key as service_role; any
// other text (the empty one included) is no key.
std::optional<pool::RequestIdentity> identity_of_key(std::string_view key, const Keys& keys);

// Keys of the new format ("sb_...") are never tokens, whatever else they are.
bool is_key_not_token(std::string_view text);

} // namespace gastrovia::identity
