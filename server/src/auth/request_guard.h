#pragma once

#include "captcha/captcha_check.h"
#include "config/settings.h"
#include "ratelimit/rate_limiter.h"

#include <nlohmann/json.hpp>
#include <string>

namespace gastrovia::auth {

enum class GuardedAction { sign_in, sign_up, verify, refresh, code_request };

// What stands between the outside and the auth flows: request rates per
// client address, mail rates per e-mail address, and the captcha. Each check
// throws the AuthError the client expects.
class RequestGuard {
public:
    RequestGuard(const config::AuthRateLimits& limits, captcha::CaptchaCheck captcha,
                 const ratelimit::Clock& clock = &std::chrono::steady_clock::now);

    void admit(GuardedAction action, const std::string& client_address);
    void admit_mail_to(const std::string& email);
    // Reads gotrue_meta_security.captcha_token from the request body.
    void check_captcha(const nlohmann::json& body, const std::string& client_address) const;

private:
    ratelimit::RateLimiter& limiter_for(GuardedAction action);

    ratelimit::RateLimiter m_sign_in;
    ratelimit::RateLimiter m_sign_up;
    ratelimit::RateLimiter m_verify;
    ratelimit::RateLimiter m_refresh;
    ratelimit::RateLimiter m_code_requests;
    ratelimit::RateLimiter m_mails;
    captcha::CaptchaCheck m_captcha;
};

} // namespace gastrovia::auth
