#pragma once

#include "db/connection.h"

#include <chrono>
#include <optional>
#include <string>

namespace gastrovia::auth {

enum class CodePurpose { confirmation, recovery };

struct StoredCode {
    std::string hash;
    int attempts = 0;
    bool expired = false;
};

// auth.one_time_tokens: at most one live code per user and purpose; sending
// a new one replaces the old one and its failed attempts.
class CodeStore {
public:
    explicit CodeStore(db::Connection& connection) : m_connection(connection) {}

    void put(const std::string& user_id, CodePurpose purpose, const std::string& hash,
             const std::string& email, std::chrono::seconds lifetime);
    // Locked until the transaction ends, so concurrent guesses queue.
    std::optional<StoredCode> lock(const std::string& user_id, CodePurpose purpose);
    void count_failed_attempt(const std::string& user_id, CodePurpose purpose);
    void remove(const std::string& user_id, CodePurpose purpose);

private:
    db::Connection& m_connection;
};

} // namespace gastrovia::auth
