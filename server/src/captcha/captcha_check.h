#pragma once

#include <chrono>
#include <string>

namespace gastrovia::captcha {

enum class Verdict {
    accepted,
    missing,  // checking is on and the request carried no token
    rejected, // the verification service said no, or could not be asked
};

// Checks captcha tokens against a Turnstile-style verification address
// (form POST of secret, response and remoteip; JSON answer with "success").
// With no secret or address configured every request passes, so a store
// without a captcha account works as before.
class CaptchaCheck {
public:
    CaptchaCheck(std::string secret, std::string verify_url,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

    bool enabled() const { return !m_secret.empty() && !m_verify_url.empty(); }
    Verdict check(const std::string& token, const std::string& client_address) const;

private:
    const std::string m_secret;
    const std::string m_verify_url;
    const std::chrono::milliseconds m_timeout;
};

} // namespace gastrovia::captcha
