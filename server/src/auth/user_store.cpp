/*
 * Reads and writes rows of auth.users and returns them as UserRecord values built from one fixed
 * column list. Every query selects or returns user_columns(), and read_user reads those columns
 * back by position, so the two must change together. Times are formatted in SQL as UTC text, nulls
 * become empty strings, and both metadata columns are parsed as JSON. Every update goes through
 * update_returning, which binds the user id as $1 and also sets updated_at.
 */
#include "auth/user_store.h"

namespace gastrovia::auth {
namespace {

// Times in the platform's text form, straight from the database.
std::string platform_time(const char* column) {
    // to_char of a null timestamp is null, and text_at turns that into an empty string, the form
    // UserRecord uses for absent times.
    return std::string("to_char(") + column +
           " at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')";
}

// The columns read_user() expects, in its order.
const std::string& user_columns() {
    // The static builds this string once, on first use. banned is computed in SQL: coalesce turns
    // a null banned_until into false, a past one gives false and a future one gives true.
    static const std::string columns =
        "id::text, aud, role, email, coalesce(encrypted_password, ''), " +
        platform_time("email_confirmed_at") + ", " + platform_time("confirmation_sent_at") + ", " +
        platform_time("recovery_sent_at") + ", " + platform_time("last_sign_in_at") +
        ", raw_app_meta_data::text, raw_user_meta_data::text, "
        "coalesce(banned_until > now(), false), is_anonymous, " +
        platform_time("created_at") + ", " + platform_time("updated_at");
    return columns;
}

std::string text_at(PGresult* result, int column) {
    // Reads only row 0. A null column becomes an empty string instead of whatever PQgetvalue
    // returns for it.
    return PQgetisnull(result, 0, column) ? std::string() : PQgetvalue(result, 0, column);
}

UserRecord read_user(PGresult* result) {
    UserRecord user;
    user.id = text_at(result, 0);
    user.aud = text_at(result, 1);
    user.role = text_at(result, 2);
    user.email = text_at(result, 3);
    user.encrypted_password = text_at(result, 4);
    user.email_confirmed_at = text_at(result, 5);
    user.confirmation_sent_at = text_at(result, 6);
    user.recovery_sent_at = text_at(result, 7);
    user.last_sign_in_at = text_at(result, 8);
    // nlohmann::json::parse throws on invalid text, including an empty string from a null column,
    // so both metadata columns must hold JSON.
    user.app_metadata = nlohmann::json::parse(text_at(result, 9));
    user.user_metadata = nlohmann::json::parse(text_at(result, 10));
    // Postgres sends booleans as "t" or "f", so only "t" reads as true.
    user.banned = text_at(result, 11) == "t";
    user.is_anonymous = text_at(result, 12) == "t";
    user.created_at = text_at(result, 13);
    user.updated_at = text_at(result, 14);
    return user;
}

} // namespace

std::optional<UserRecord> UserStore::select_one(const std::string& where,
                                                const std::string& value) {
    // where is pasted into the SQL and may use only $1, which binds value. When several rows
    // match, only the first is read.
    auto result = m_connection.exec(
        std::string("select ") + user_columns() + " from auth.users where " + where, {value});
    if (PQntuples(result.get()) == 0) {
        return std::nullopt;
    }
    return read_user(result.get());
}

std::optional<UserRecord> UserStore::find_by_email(const std::string& email) {
    return select_one("email = $1", email);
}

std::optional<UserRecord> UserStore::find_by_id(const std::string& id) {
    return select_one("id = $1::uuid", id);
}

std::optional<UserRecord> UserStore::lock_by_email(const std::string& email) {
    // for update keeps the row locked until the caller's transaction ends, so two flows on one
    // e-mail run one after the other. An address with no row locks nothing.
    return select_one("email = $1 for update", email);
}

UserRecord UserStore::insert(const std::string& email, const std::string& password_hash,
                             const nlohmann::json& user_metadata, EmailState state) {
    // $4 picks the state: confirmed sets email_confirmed_at to now and leaves confirmation_sent_at
    // null, and unconfirmed does the reverse. The new row comes back in the same columns as a
    // select.
    auto result = m_connection.exec(
        std::string("insert into auth.users (email, encrypted_password, raw_user_meta_data, "
                    "email_confirmed_at, confirmation_sent_at) "
                    "values ($1, $2, $3::jsonb, case when $4 then now() end, "
                    "case when $4 then null else now() end) returning ") +
            user_columns(),
        {email, password_hash, user_metadata.dump(),
         state == EmailState::confirmed ? "true" : "false"});
    return read_user(result.get());
}

UserRecord UserStore::update_returning(const std::string& assignments,
                                       const std::vector<db::Parameter>& parameters) {
    // assignments may use $2 and up, because $1 is always the user id in the where clause.
    auto result = m_connection.exec("update auth.users set " + assignments +
                                        ", updated_at = now() where id = $1::uuid returning " +
                                        user_columns(),
                                    parameters);
    return read_user(result.get());
}

UserRecord UserStore::mark_signed_in(const std::string& id) {
    return update_returning("last_sign_in_at = now()", {id});
}

UserRecord UserStore::confirm_email(const std::string& id) {
    // coalesce keeps the first confirmation time, so confirming twice does not move it.
    return update_returning("email_confirmed_at = coalesce(email_confirmed_at, now())", {id});
}

UserRecord UserStore::mark_mail_sent(const std::string& id, SentMail kind) {
    return update_returning(kind == SentMail::confirmation ? "confirmation_sent_at = now()"
                                                           : "recovery_sent_at = now()",
                            {id});
}

UserRecord UserStore::update(const std::string& id, const std::optional<std::string>& password_hash,
                             const std::optional<nlohmann::json>& user_metadata) {
    // Each column is replaced only when its parameter is not null. Otherwise coalesce keeps the
    // stored value, so only the given fields change.
    db::Parameter metadata_text;
    if (user_metadata) {
        metadata_text = user_metadata->dump();
    }
    return update_returning("encrypted_password = coalesce($2, encrypted_password), "
                            "raw_user_meta_data = coalesce($3::jsonb, raw_user_meta_data)",
                            {id, password_hash, metadata_text});
}

} // namespace gastrovia::auth
