#include "auth/request_guard.h"

#include "auth/auth_error.h"

namespace gastrovia::auth {
namespace {

constexpr std::chrono::seconds k_address_window{300};
constexpr std::chrono::seconds k_mail_window{3600};

} // namespace

RequestGuard::RequestGuard(const config::AuthRateLimits& limits, captcha::CaptchaCheck captcha,
                           const ratelimit::Clock& clock)
    : m_sign_in({limits.sign_in, k_address_window}, clock),
      m_sign_up({limits.sign_up, k_address_window}, clock),
      m_verify({limits.verify, k_address_window}, clock),
      m_refresh({limits.refresh, k_address_window}, clock),
      m_code_requests({limits.code_requests, k_address_window}, clock),
      m_mails({limits.mails_per_address, k_mail_window}, clock), m_captcha(std::move(captcha)) {}

ratelimit::RateLimiter& RequestGuard::limiter_for(GuardedAction action) {
    switch (action) {
    case GuardedAction::sign_in:
        return m_sign_in;
    case GuardedAction::sign_up:
        return m_sign_up;
    case GuardedAction::verify:
        return m_verify;
    case GuardedAction::refresh:
        return m_refresh;
    case GuardedAction::code_request:
        break;
    }
    return m_code_requests;
}

void RequestGuard::admit(GuardedAction action, const std::string& client_address) {
    if (!limiter_for(action).try_acquire(client_address)) {
        throw errors::request_rate_limit();
    }
}

void RequestGuard::admit_mail_to(const std::string& email) {
    if (!m_mails.try_acquire(email)) {
        throw errors::email_rate_limit();
    }
}

void RequestGuard::check_captcha(const nlohmann::json& body,
                                 const std::string& client_address) const {
    if (!m_captcha.enabled()) {
        return;
    }
    std::string token;
    auto security = body.find("gotrue_meta_security");
    if (security != body.end() && security->is_object()) {
        auto found = security->find("captcha_token");
        if (found != security->end() && found->is_string()) {
            token = found->get<std::string>();
        }
    }
    switch (m_captcha.check(token, client_address)) {
    case captcha::Verdict::accepted:
        return;
    case captcha::Verdict::missing:
        throw errors::captcha_missing();
    case captcha::Verdict::rejected:
        break;
    }
    throw errors::captcha_rejected();
}

} // namespace gastrovia::auth
