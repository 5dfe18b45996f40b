/*
 * Reads and writes auth sessions and their refresh tokens through one borrowed connection, relying
 * on the caller's transaction. A session is created first, and refresh tokens then reference it,
 * each optionally naming a parent token row. lock_refresh_token finds a row by the SHA-256 hash of
 * the presented token. It holds a row lock until the caller's transaction ends, so
 * revoke_refresh_token, issue_refresh_token and mark_refreshed belong in that same transaction.
 */
#include "auth/session_store.h"

#include "auth/secret_tokens.h"
#include "identity/digest.h"

namespace gastrovia::auth {

std::string SessionStore::create_session(const std::string& user_id,
                                         const std::string& user_agent) {
    // An empty user agent is stored as null through nullif. The new session's uuid comes back as
    // text in the single returned row.
    auto result = m_connection.exec("insert into auth.sessions (user_id, user_agent, refreshed_at) "
                                    "values ($1::uuid, nullif($2, ''), now()) returning id::text",
                                    {user_id, user_agent});
    return PQgetvalue(result.get(), 0, 0);
}

std::string SessionStore::issue_refresh_token(const std::string& user_id,
                                              const std::string& session_id,
                                              const std::optional<std::string>& parent_id) {
    // Only the hash is written to the database, and the plain token is only returned to the
    // caller.
    auto token = new_refresh_token();
    m_connection.exec(
        "insert into auth.refresh_tokens (token_hash, user_id, session_id, parent_id) "
        "values ($1, $2::uuid, $3::uuid, $4::bigint)",
        {identity::sha256_hex(token), user_id, session_id, parent_id});
    return token;
}

std::optional<RefreshTokenRow> SessionStore::lock_refresh_token(const std::string& token) {
    // The age column is whole seconds since updated_at, floored, so a row changed 90.7 seconds ago
    // reports 90. revoke_refresh_token sets updated_at, so for a revoked token this is the time
    // since revocation.
    auto result = m_connection.exec("select id::text, user_id::text, session_id::text, revoked, "
                                    "floor(extract(epoch from now() - updated_at))::bigint "
                                    "from auth.refresh_tokens where token_hash = $1 for update",
                                    {identity::sha256_hex(token)});
    if (PQntuples(result.get()) == 0) {
        return std::nullopt;
    }
    PGresult* row = result.get();
    // Postgres sends a boolean as "t" or "f", so anything but "t" reads as not revoked.
    return RefreshTokenRow{PQgetvalue(row, 0, 0), PQgetvalue(row, 0, 1), PQgetvalue(row, 0, 2),
                           PQgetvalue(row, 0, 3) == std::string("t"),
                           std::chrono::seconds(std::stoll(PQgetvalue(row, 0, 4)))};
}

void SessionStore::revoke_refresh_token(const std::string& id) {
    m_connection.exec(
        "update auth.refresh_tokens set revoked = true, updated_at = now() where id = $1::bigint",
        {id});
}

void SessionStore::mark_refreshed(const std::string& session_id) {
    m_connection.exec(
        "update auth.sessions set refreshed_at = now(), updated_at = now() where id = $1::uuid",
        {session_id});
}

bool SessionStore::session_exists(const std::string& session_id, const std::string& user_id) {
    // A session counts only if it belongs to the given user and its not_after is null or still in
    // the future.
    auto result =
        m_connection.exec("select 1 from auth.sessions where id = $1::uuid and user_id = $2::uuid "
                          "and (not_after is null or not_after > now())",
                          {session_id, user_id});
    return PQntuples(result.get()) == 1;
}

void SessionStore::end_sessions(const std::string& user_id, const std::string& session_id,
                                LogoutScope scope) {
    // local deletes only the given session, and others deletes every session of the user except
    // that one. Both also match the user id, so another user's session id deletes nothing.
    switch (scope) {
    case LogoutScope::global:
        m_connection.exec("delete from auth.sessions where user_id = $1::uuid", {user_id});
        return;
    case LogoutScope::local:
        m_connection.exec("delete from auth.sessions where id = $1::uuid and user_id = $2::uuid",
                          {session_id, user_id});
        return;
    case LogoutScope::others:
        m_connection.exec("delete from auth.sessions where user_id = $1::uuid and id <> $2::uuid",
                          {user_id, session_id});
        return;
    }
}

} // namespace gastrovia::auth
