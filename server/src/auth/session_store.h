#pragma once

#include "db/connection.h"

#include <chrono>
#include <optional>
#include <string>

namespace gastrovia::auth {

// A refresh token's row, found by the hash of the presented token.
struct RefreshTokenRow {
    std::string id;
    std::string user_id;
    std::string session_id;
    bool revoked = false;
    // Since the token was rotated away (its row last changed).
    std::chrono::seconds revoked_for{0};
};

enum class LogoutScope { global, local, others };

// auth.sessions and auth.refresh_tokens. Only hashes of refresh tokens are
// stored; the opaque token is handed out once and never kept.
class SessionStore {
public:
    explicit SessionStore(db::Connection& connection) : m_connection(connection) {}

    std::string create_session(const std::string& user_id, const std::string& user_agent);
    // Returns the opaque token to give the client.
    std::string issue_refresh_token(const std::string& user_id, const std::string& session_id,
                                    const std::optional<std::string>& parent_id);
    // Locked until the transaction ends, so two refreshes of one token queue.
    std::optional<RefreshTokenRow> lock_refresh_token(const std::string& token);
    void revoke_refresh_token(const std::string& id);
    void mark_refreshed(const std::string& session_id);

    bool session_exists(const std::string& session_id, const std::string& user_id);
    // Ending a session deletes it; its refresh tokens go with it.
    void end_sessions(const std::string& user_id, const std::string& session_id, LogoutScope scope);

private:
    db::Connection& m_connection;
};

} // namespace gastrovia::auth
