/*
 * Implements the e-mail and password account flows on top of the user, session and code stores.
 * Each public method normalizes the address and opens one OwnerTransaction. It either commits
 * after all its writes or throws an AuthError without committing. Two refusals commit before
 * throwing: a wrong code guess and a late reuse of a refresh token. issue_code stores only a hash
 * of the six-digit code. The mail is sent before commit, so a failed send throws mail_failed and
 * nothing from that call is committed.
 */
#include "auth/auth_service.h"

#include "auth/auth_error.h"
#include "auth/auth_mail.h"
#include "auth/code_store.h"
#include "auth/owner_transaction.h"
#include "auth/password_hash.h"
#include "auth/secret_tokens.h"
#include "auth/user_store.h"
#include "config/limits.h"
#include "identity/same_secret.h"
#include "log/log.h"

#include <algorithm>

namespace gastrovia::auth {
namespace {

// This is the PostgreSQL SQLSTATE for a unique-constraint violation. sign_up maps it to
// user_already_exists when a concurrent sign-up inserted the same address between the lookup and
// the insert.
constexpr const char* k_unique_violation = "23505";

// Accepts printable ASCII except space and the listed specials. Bytes at or above 0x7F fail either
// the lower or the upper bound, whether char is signed or not.
bool is_address_character(char c) {
    return c > ' ' && c < 0x7F && c != '<' && c != '>' && c != '(' && c != ')' && c != ',' &&
           c != ';' && c != ':' && c != '\\' && c != '"' && c != '[' && c != ']';
}

// RFC 5321 allows only these; everything else could smuggle headers or
// commands into mail, so it is refused.
bool looks_like_address(const std::string& email) {
    auto at = email.find('@');
    if (email.size() > 254 || at == 0 || at == std::string::npos ||
        email.find('@', at + 1) != std::string::npos) {
        return false;
    }
    auto domain = std::string_view(email).substr(at + 1);
    auto dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos &&
           std::all_of(email.begin(), email.end(), is_address_character);
}

} // namespace

std::string normalized_email(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    std::string email(first == std::string_view::npos ? std::string_view{}
                                                      : text.substr(first, last - first + 1));
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    if (!looks_like_address(email)) {
        throw errors::invalid_email();
    }
    return email;
}

AuthService::AuthService(pool::ConnectionPool& pool, AuthSettings settings, mail::Mailer& mailer)
    : m_pool(pool), m_settings(std::move(settings)), m_mailer(mailer) {}

// The checks run in order: minimum length, maximum length, then NUL. Both lengths are counted in
// bytes, so a multi-byte UTF-8 character counts more than once toward the minimum.
void AuthService::check_new_password(const std::string& password) const {
    if (password.size() < m_settings.min_password_length) {
        throw errors::weak_password_length(m_settings.min_password_length);
    }
    if (password.size() > k_max_password_bytes) {
        throw errors::password_too_long(k_max_password_bytes);
    }
    // bcrypt reads up to the first NUL, so everything after it would be ignored.
    if (password.find('\0') != std::string::npos) {
        throw errors::password_has_nul();
    }
}

// Measures the compact dump() in bytes, the same form the metadata takes when serialized without
// indentation.
void check_metadata_size(const nlohmann::json& metadata) {
    // Metadata travels inside every access token; a token too large for the
    // request-head limit would lock the account out of every request.
    if (metadata.dump().size() > config::k_metadata_max_bytes) {
        throw errors::metadata_too_large(config::k_metadata_max_bytes);
    }
}

// Only MailError becomes mail_failed; any other exception passes through unchanged. The detail
// goes to the log, and the client sees only the generic refusal.
void AuthService::send(const mail::MailMessage& message) {
    try {
        m_mailer.send(message);
    } catch (const mail::MailError& error) {
        log::error("could not send mail: {}", error.what());
        throw errors::mail_failed();
    }
}

// put overwrites any earlier code of the same purpose and resets its attempts, so only the newest
// code works. The plaintext code is returned only for the mail.
std::string AuthService::issue_code(db::Connection& connection, const UserRecord& user,
                                    bool recovery) {
    auto code = new_six_digit_code();
    CodeStore(connection)
        .put(user.id, recovery ? CodePurpose::recovery : CodePurpose::confirmation,
             one_time_code_hash(user.id, code), user.email, m_settings.code_lifetime);
    UserStore(connection)
        .mark_mail_sent(user.id, recovery ? SentMail::recovery : SentMail::confirmation);
    return code;
}

nlohmann::ordered_json AuthService::sign_up(const SignUpForm& form, const std::string& user_agent,
                                            const std::string& issuer) {
    // Every check and the password hashing run before the transaction opens. In the
    // existing-unconfirmed branch below, the hash is computed but never used.
    auto email = normalized_email(form.email);
    if (!form.password || form.password->empty()) {
        throw errors::missing_password();
    }
    check_new_password(*form.password);
    // Data that is not an object (array, string, null) is replaced by an empty object rather than
    // refused.
    auto data = form.data.is_object() ? form.data : nlohmann::json::object();
    check_metadata_size(data);
    auto password_hash = hash_password(*form.password);

    OwnerTransaction transaction(m_pool);
    UserStore users(transaction.connection());
    if (auto existing = users.lock_by_email(email)) {
        // With autoconfirm, an existing address is refused openly. Without it, a confirmed account
        // gets a disguised answer, so the response does not show that the account exists.
        if (m_settings.autoconfirm) {
            throw errors::user_already_exists();
        }
        if (existing->confirmed()) {
            return disguised_user_json(email, data);
        }
        // Unconfirmed: mail a fresh code but keep the first password, so
        // nobody but the address's owner can set it.
        auto code = issue_code(transaction.connection(), *existing, false);
        // The user is read again after issue_code, so the answer reflects the mail-sent mark that
        // issue_code just wrote.
        auto user = users.find_by_id(existing->id);
        send(activation_mail(email, code, m_settings.code_lifetime));
        transaction.commit();
        return user_json(*user);
    }

    UserRecord user;
    try {
        user =
            users.insert(email, password_hash, data,
                         m_settings.autoconfirm ? EmailState::confirmed : EmailState::unconfirmed);
    } catch (const db::DatabaseError& error) {
        // Only a unique violation becomes a refusal; any other database error is rethrown as a
        // server fault.
        if (error.sqlstate() == k_unique_violation) {
            throw errors::user_already_exists();
        }
        throw;
    }
    // With autoconfirm, the account is created confirmed and signed in at once, and no code is
    // mailed.
    if (m_settings.autoconfirm) {
        SessionStore sessions(transaction.connection());
        auto session_id = sessions.create_session(user.id, user_agent);
        // std::nullopt as the parent marks the first token of a new session; refresh passes the
        // rotated token's id instead.
        auto refresh_token = sessions.issue_refresh_token(user.id, session_id, std::nullopt);
        user = users.mark_signed_in(user.id);
        transaction.commit();
        return session_json(user, session_id, refresh_token, SignInMethod::password, m_settings,
                            issuer);
    }
    auto code = issue_code(transaction.connection(), user, false);
    user = *users.find_by_id(user.id);
    // If sending throws, the commit below never runs, so the new user and its code are not
    // committed.
    send(activation_mail(email, code, m_settings.code_lifetime));
    transaction.commit();
    return user_json(user);
}

nlohmann::ordered_json AuthService::sign_in_with_password(const std::string& email_text,
                                                          const std::string& password,
                                                          const std::string& user_agent,
                                                          const std::string& issuer) {
    auto email = normalized_email(email_text);
    OwnerTransaction transaction(m_pool);
    UserStore users(transaction.connection());
    auto user = users.find_by_email(email);
    if (!user) {
        // An unknown address and a wrong password give the same refusal. Spending a password
        // check's time here keeps the unknown-address case from answering faster.
        spend_password_check_time(password);
        throw errors::invalid_credentials();
    }
    if (!password_matches(password, user->encrypted_password)) {
        throw errors::invalid_credentials();
    }
    // Confirmation and ban are checked only after the password matches, so these refusals show an
    // account's state only to someone who has its password.
    if (!user->confirmed()) {
        throw errors::email_not_confirmed();
    }
    if (user->banned) {
        throw errors::user_banned();
    }
    SessionStore sessions(transaction.connection());
    auto session_id = sessions.create_session(user->id, user_agent);
    auto refresh_token = sessions.issue_refresh_token(user->id, session_id, std::nullopt);
    auto signed_in = users.mark_signed_in(user->id);
    transaction.commit();
    return session_json(signed_in, session_id, refresh_token, SignInMethod::password, m_settings,
                        issuer);
}

nlohmann::ordered_json AuthService::refresh(const std::string& refresh_token,
                                            const std::string& issuer) {
    // An empty token is refused before a connection is taken from the pool.
    if (refresh_token.empty()) {
        throw errors::refresh_token_not_found();
    }
    OwnerTransaction transaction(m_pool);
    SessionStore sessions(transaction.connection());
    auto row = sessions.lock_refresh_token(refresh_token);
    if (!row) {
        throw errors::refresh_token_not_found();
    }
    // A token revoked more recently than the window falls through and gets a sibling token. With a
    // 10 s window, a token revoked 3 s ago gets a new token, while one revoked 12 s ago ends the
    // session. The commit comes before the throw so that the ending is kept.
    if (row->revoked && row->revoked_for >= m_settings.refresh_reuse_window) {
        // A rotated token came back late: it may have been stolen, so the
        // whole session ends and its holder must sign in again.
        sessions.end_sessions(row->user_id, row->session_id, LogoutScope::local);
        transaction.commit();
        log::warning("refresh token reused after rotation; session ended");
        throw errors::refresh_token_already_used();
    }
    auto user = UserStore(transaction.connection()).find_by_id(row->user_id);
    // A missing user, a banned user and an ended session all get the same not-found refusal.
    if (!user || user->banned || !sessions.session_exists(row->session_id, row->user_id)) {
        throw errors::refresh_token_not_found();
    }
    // A token is revoked only once; a token already revoked within the window stays revoked and
    // only gains a sibling.
    if (!row->revoked) {
        sessions.revoke_refresh_token(row->id);
    }
    // Within the reuse window the racing caller gets a sibling token of the
    // same session instead of an error; the first caller's token stays valid.
    auto next_token = sessions.issue_refresh_token(row->user_id, row->session_id, row->id);
    sessions.mark_refreshed(row->session_id);
    transaction.commit();
    // A refreshed session always reports SignInMethod::password, even if it started from a code.
    return session_json(*user, row->session_id, next_token, SignInMethod::password, m_settings,
                        issuer);
}

nlohmann::ordered_json AuthService::verify(const std::string& email_text, const std::string& code,
                                           const std::string& type, const std::string& user_agent,
                                           const std::string& issuer) {
    // "signup" and "email" both select the confirmation code.
    if (type != "signup" && type != "email" && type != "recovery") {
        throw errors::validation_failed("Verify requires a verification type of signup, email "
                                        "or recovery");
    }
    auto email = normalized_email(email_text);
    auto purpose = type == "recovery" ? CodePurpose::recovery : CodePurpose::confirmation;

    OwnerTransaction transaction(m_pool);
    UserStore users(transaction.connection());
    auto user = users.find_by_email(email);
    // An unknown address answers like a wrong code, so verify does not reveal whether an account
    // exists.
    if (!user) {
        throw errors::otp_expired();
    }
    CodeStore codes(transaction.connection());
    auto stored = codes.lock(user->id, purpose);
    // The limit is checked before the comparison. With max_code_attempts 5, after five wrong
    // guesses even the right code is refused until a new one is sent.
    if (!stored || stored->expired || stored->attempts >= m_settings.max_code_attempts) {
        throw errors::otp_expired();
    }
    // The submitted code is hashed with the user id, exactly as issue_code stored it. The failed
    // attempt is committed before the throw so the count survives the refusal.
    if (!identity::same_secret(stored->hash, one_time_code_hash(user->id, code))) {
        codes.count_failed_attempt(user->id, purpose);
        transaction.commit();
        throw errors::otp_expired();
    }
    // Removing the code makes it usable once only.
    codes.remove(user->id, purpose);
    // A recovery code also proves the address, as a confirmation code does.
    auto confirmed = users.confirm_email(user->id);
    SessionStore sessions(transaction.connection());
    auto session_id = sessions.create_session(user->id, user_agent);
    auto refresh_token = sessions.issue_refresh_token(user->id, session_id, std::nullopt);
    confirmed = users.mark_signed_in(user->id);
    transaction.commit();
    return session_json(confirmed, session_id, refresh_token, SignInMethod::otp, m_settings,
                        issuer);
}

// Returns silently, sending nothing, for an unknown or already confirmed address, so the caller
// sees the same outcome in every case.
void AuthService::resend_signup_code(const std::string& email_text) {
    auto email = normalized_email(email_text);
    OwnerTransaction transaction(m_pool);
    auto user = UserStore(transaction.connection()).lock_by_email(email);
    if (!user || user->confirmed()) {
        return;
    }
    auto code = issue_code(transaction.connection(), *user, false);
    send(activation_mail(email, code, m_settings.code_lifetime));
    transaction.commit();
}

// A banned user gets no recovery code but the same silent answer. An unconfirmed user does get a
// code, and verifying it confirms the address.
void AuthService::send_recovery_code(const std::string& email_text) {
    auto email = normalized_email(email_text);
    OwnerTransaction transaction(m_pool);
    auto user = UserStore(transaction.connection()).lock_by_email(email);
    if (!user || user->banned) {
        return;
    }
    auto code = issue_code(transaction.connection(), *user, true);
    send(recovery_mail(email, code, m_settings.code_lifetime));
    transaction.commit();
}

} // namespace gastrovia::auth
