#pragma once

#include "auth/auth_settings.h"
#include "auth/session_store.h"
#include "auth/token_issuer.h"
#include "auth/user_record.h"
#include "mail/mail_message.h"
#include "pool/connection_pool.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gastrovia::auth {

struct SignUpForm {
    std::string email;
    std::optional<std::string> password;
    nlohmann::json data = nlohmann::json::object();
};

// Throws AuthError when user metadata is larger than config::k_metadata_max_bytes.
void check_metadata_size(const nlohmann::json& metadata);

// What the caller's access token says about them, once verified.
struct Caller {
    std::string user_id;
    std::string session_id;
};

// The e-mail and password accounts: sign-up with an e-mailed code, sign-in,
// refresh with rotation, codes, password change and sign-out. Each operation
// runs in one database transaction and throws AuthError for refusals the
// client should see; anything else is a server fault.
class AuthService {
public:
    AuthService(pool::ConnectionPool& pool, AuthSettings settings, mail::Mailer& mailer);

    // A session (auto-confirm), or the bare user after mailing a code.
    // `issuer` is the auth service's address as the caller reached it, for
    // the tokens of the sessions these answer.
    nlohmann::ordered_json sign_up(const SignUpForm& form, const std::string& user_agent,
                                   const std::string& issuer);
    nlohmann::ordered_json sign_in_with_password(const std::string& email,
                                                 const std::string& password,
                                                 const std::string& user_agent,
                                                 const std::string& issuer);
    nlohmann::ordered_json refresh(const std::string& refresh_token, const std::string& issuer);
    // type: "signup", "email" or "recovery".
    nlohmann::ordered_json verify(const std::string& email, const std::string& code,
                                  const std::string& type, const std::string& user_agent,
                                  const std::string& issuer);
    // Both answer the same for unknown addresses, so they reveal no accounts.
    void resend_signup_code(const std::string& email);
    void send_recovery_code(const std::string& email);

    // Checks the bearer token and that its user and session still exist.
    Caller authenticate(std::string_view bearer_token);
    nlohmann::ordered_json get_user(const Caller& caller);
    nlohmann::ordered_json update_user(const Caller& caller, const nlohmann::json& changes);
    void sign_out(const Caller& caller, LogoutScope scope);

    const AuthSettings& settings() const { return m_settings; }

private:
    void check_new_password(const std::string& password) const;
    std::string issue_code(db::Connection& connection, const UserRecord& user, bool recovery);
    void send(const mail::MailMessage& message);

    pool::ConnectionPool& m_pool;
    const AuthSettings m_settings;
    mail::Mailer& m_mailer;
};

// Trimmed and lower-cased; throws AuthError when it is not an address.
std::string normalized_email(std::string_view text);

} // namespace gastrovia::auth
