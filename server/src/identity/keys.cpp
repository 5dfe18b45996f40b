/*
 * Builds Keys from the settings and maps a presented key to the identity it acts as. Both
 * comparisons go through same_secret, and the publishable key is tried before the service key.
 */
#include "identity/keys.h"

#include "identity/same_secret.h"

namespace gastrovia::identity {

Keys keys_of(const config::Settings& settings) {
    return {settings.publishable_key, settings.service_key, settings.jwt_secret};
}

std::optional<pool::RequestIdentity> identity_of_key(std::string_view key, const Keys& keys) {
    if (key.empty()) {
        return std::nullopt;
    }
    if (same_secret(key, keys.publishable_key)) {
        return pool::RequestIdentity::anonymous();
    }
    if (same_secret(key, keys.service_key)) {
        return pool::RequestIdentity::service();
    }
    return std::nullopt;
}

// A prefix test only: any text beginning "sb_" counts, whether or not it equals a configured key.
bool is_key_not_token(std::string_view text) {
    return text.starts_with("sb_");
}

} // namespace gastrovia::identity
