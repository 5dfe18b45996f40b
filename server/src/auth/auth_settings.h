#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace gastrovia::auth {

// How the auth flows behave; built from the server settings at start.
struct AuthSettings {
    std::string jwt_secret;
    std::chrono::seconds access_token_lifetime{3600};
    // Sign-up answers a session at once instead of mailing a code.
    bool autoconfirm = false;
    std::chrono::seconds code_lifetime{3600};
    // Wrong guesses a code survives; then a new code must be sent.
    int max_code_attempts = 5;
    // Two windows of one device may refresh with the same token at once;
    // within this window the second one still gets a session.
    std::chrono::seconds refresh_reuse_window{10};
    std::size_t min_password_length = 6;
};

} // namespace gastrovia::auth
