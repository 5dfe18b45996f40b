/*
 * Puts every auth request through per-key rate limiters and an optional captcha before a flow
 * runs, turning each refusal into the AuthError the client expects. Sign-in, its per-account
 * failures and sign-up use SharedRateLimiter instances built on the database pool. Verify,
 * refresh, code requests and mails use in-process RateLimiter instances driven by the injected
 * clock. A sign-in must first pass admit_sign_in, which takes an address token and a failure
 * token. A successful sign-in must then call sign_in_succeeded, which hands the failure token
 * back.
 */
#include "auth/request_guard.h"

#include "auth/auth_error.h"
#include "log/log.h"

namespace gastrovia::auth {
namespace {

// Request limits count over five minutes, and mail limits per e-mail address count over an hour.
constexpr std::chrono::seconds k_address_window{300};
constexpr std::chrono::seconds k_mail_window{3600};

// The (client address, e-mail) key of sign-in failures; case and spaces of
// the typed address do not make a new key.
std::string failure_key(const std::string& client_address, const std::string& email) {
    auto start = email.find_first_not_of(" \t");
    auto end = email.find_last_not_of(" \t");
    std::string typed = start == std::string::npos ? "" : email.substr(start, end - start + 1);
    for (auto& c : typed) {
        // The cast through unsigned char is needed because std::tolower on a negative char, as
        // UTF-8 bytes are when char is signed, is undefined.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return client_address + " " + typed;
}

} // namespace

// The three shared limiters get distinct names alongside the pool. The others take the clock,
// which defaults to the steady clock so that wall-clock jumps do not move their windows.
RequestGuard::RequestGuard(const config::AuthRateLimits& limits, captcha::CaptchaCheck captcha,
                           pool::ConnectionPool& database, const ratelimit::Clock& clock)
    : m_sign_in(database, "sign_in", {limits.sign_in, k_address_window}),
      m_sign_in_failures(database, "sign_in_failures",
                         {limits.sign_in_failures_per_email, k_address_window}),
      m_sign_up(database, "sign_up", {limits.sign_up, k_address_window}),
      m_verify({limits.verify, k_address_window}, clock),
      m_refresh({limits.refresh, k_address_window}, clock),
      m_code_requests({limits.code_requests, k_address_window}, clock),
      m_mails({limits.mails_per_address, k_mail_window}, clock), m_captcha(std::move(captcha)) {}

// An action missing from the switch leaves admitted false and is refused, so a new GuardedAction
// value is rejected until it gets a case.
void RequestGuard::admit(GuardedAction action, const std::string& client_address) {
    bool admitted = false;
    switch (action) {
    case GuardedAction::sign_in:
        admitted = m_sign_in.try_acquire(client_address);
        break;
    case GuardedAction::sign_up:
        admitted = m_sign_up.try_acquire(client_address);
        break;
    case GuardedAction::verify:
        admitted = m_verify.try_acquire(client_address);
        break;
    case GuardedAction::refresh:
        admitted = m_refresh.try_acquire(client_address);
        break;
    case GuardedAction::code_request:
        admitted = m_code_requests.try_acquire(client_address);
        break;
    }
    if (!admitted) {
        throw errors::request_rate_limit();
    }
}

void RequestGuard::admit_sign_in(const std::string& client_address, const std::string& email) {
    // The address limit is checked first, so a refused address takes no failure token for the
    // account. A failure token taken below stays spent unless sign_in_succeeded returns it, so
    // only failed sign-ins keep counting.
    admit(GuardedAction::sign_in, client_address);
    if (!m_sign_in_failures.try_acquire(failure_key(client_address, email))) {
        throw errors::request_rate_limit();
    }
}

void RequestGuard::sign_in_succeeded(const std::string& client_address,
                                     const std::string& email) noexcept {
    // The session exists by now: a token not given back must not turn a good
    // sign-in into an error the client would retry against its failure count.
    try {
        // The key must come from the same address and e-mail as admit_sign_in. Because failure_key
        // trims and lowercases, differences in case or spacing still find the same counter.
        m_sign_in_failures.give_back(failure_key(client_address, email));
    } catch (const std::exception& error) {
        log::warning("a sign-in's failure token was not given back: {}", error.what());
    }
}

// The key is the e-mail exactly as given, without the trimming and lowercasing that failure_key
// applies.
void RequestGuard::admit_mail_to(const std::string& email) {
    if (!m_mails.try_acquire(email)) {
        throw errors::email_rate_limit();
    }
}

void RequestGuard::check_captcha(const nlohmann::json& body,
                                 const std::string& client_address) const {
    // With the captcha off, every request passes, even one without a token.
    if (!m_captcha.enabled()) {
        return;
    }
    // A missing, non-object or non-string field leaves the token empty, and the captcha check then
    // decides. A missing verdict becomes captcha_missing.
    std::string token;
    auto security = body.find("gotrue_meta_security");
    if (security != body.end() && security->is_object()) {
        auto found = security->find("captcha_token");
        if (found != security->end() && found->is_string()) {
            token = found->get<std::string>();
        }
    }
    // A rejected verdict falls through to the throw after the switch, as does any verdict the
    // switch does not list.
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
