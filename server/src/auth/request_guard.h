#pragma once

#include "captcha/captcha_check.h"
#include "config/settings.h"
#include "ratelimit/rate_limiter.h"
#include "ratelimit/shared_rate_limiter.h"

#include <nlohmann/json.hpp>
#include <string>

namespace gastrovia::auth {

enum class GuardedAction { sign_in, sign_up, verify, refresh, code_request };

// What stands between the outside and the auth flows: request rates per
// client address, wrong passwords per client and e-mail address, mail rates
// per e-mail address, and the captcha. Each check throws the AuthError the
// client expects. Sign-in and sign-up, the flows a password guesser or an
// account farm hammers, are counted in the database, so the limits hold
// across every server sharing it.
class RequestGuard {
public:
    RequestGuard(const config::AuthRateLimits& limits, captcha::CaptchaCheck captcha,
                 pool::ConnectionPool& database,
                 const ratelimit::Clock& clock = &std::chrono::steady_clock::now);

    void admit(GuardedAction action, const std::string& client_address);
    // Counts a sign-in against the client address and, until it succeeds, as
    // a failure against the (client address, e-mail) pair: one guesser
    // behind a shared address then locks out only the account it guesses at,
    // long before the address's own limit stops everyone behind it.
    void admit_sign_in(const std::string& client_address, const std::string& email);
    void sign_in_succeeded(const std::string& client_address, const std::string& email) noexcept;
    void admit_mail_to(const std::string& email);
    // Reads gotrue_meta_security.captcha_token from the request body.
    void check_captcha(const nlohmann::json& body, const std::string& client_address) const;

private:
    ratelimit::SharedRateLimiter m_sign_in;
    ratelimit::SharedRateLimiter m_sign_in_failures;
    ratelimit::SharedRateLimiter m_sign_up;
    ratelimit::RateLimiter m_verify;
    ratelimit::RateLimiter m_refresh;
    ratelimit::RateLimiter m_code_requests;
    ratelimit::RateLimiter m_mails;
    captcha::CaptchaCheck m_captcha;
};

} // namespace gastrovia::auth
