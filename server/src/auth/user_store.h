#pragma once

#include "auth/user_record.h"
#include "db/connection.h"

#include <optional>
#include <string>

namespace gastrovia::auth {

enum class EmailState { unconfirmed, confirmed };
enum class SentMail { confirmation, recovery };

// auth.users, read and written as the database owner. Every value travels as
// a bound parameter.
class UserStore {
public:
    explicit UserStore(db::Connection& connection) : m_connection(connection) {}

    std::optional<UserRecord> find_by_email(const std::string& email);
    std::optional<UserRecord> find_by_id(const std::string& id);
    // The row is locked until the transaction ends, for read-check-write flows.
    std::optional<UserRecord> lock_by_email(const std::string& email);

    // Throws db::DatabaseError 23505 when the e-mail is taken meanwhile.
    UserRecord insert(const std::string& email, const std::string& password_hash,
                      const nlohmann::json& user_metadata, EmailState state);

    UserRecord mark_signed_in(const std::string& id);
    UserRecord confirm_email(const std::string& id);
    UserRecord mark_mail_sent(const std::string& id, SentMail kind);
    UserRecord update(const std::string& id, const std::optional<std::string>& password_hash,
                      const std::optional<nlohmann::json>& user_metadata);

private:
    std::optional<UserRecord> select_one(const std::string& where, const std::string& value);
    UserRecord update_returning(const std::string& assignments,
                                const std::vector<db::Parameter>& parameters);

    db::Connection& m_connection;
};

} // namespace gastrovia::auth
