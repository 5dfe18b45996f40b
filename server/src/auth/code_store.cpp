/*
 * Keeps at most one hashed one-time code per user and purpose in auth.one_time_tokens. put upserts
 * it, lock reads it under a row lock, count_failed_attempt adds one attempt and remove deletes it.
 * Expiry is computed on the database clock, so lock reports whether the code has expired instead
 * of returning the timestamp. lock needs a surrounding transaction for FOR UPDATE to hold the row
 * until commit.
 */
#include "auth/code_store.h"

namespace gastrovia::auth {
namespace {

// Any purpose other than confirmation maps to "recovery".
const char* type_name(CodePurpose purpose) {
    return purpose == CodePurpose::confirmation ? "confirmation" : "recovery";
}

} // namespace

void CodeStore::put(const std::string& user_id, CodePurpose purpose, const std::string& hash,
                    const std::string& email, std::chrono::seconds lifetime) {
    // On a conflict for the same user and purpose, the hash, address, expiry and creation time are
    // overwritten and attempts return to 0. The lifetime goes in as whole seconds, so 3600 gives
    // now() plus one hour.
    m_connection.exec(
        "insert into auth.one_time_tokens "
        "(user_id, token_type, token_hash, relates_to, attempts, expires_at) "
        "values ($1::uuid, $2, $3, $4, 0, now() + make_interval(secs => $5::bigint)) "
        "on conflict (user_id, token_type) do update set token_hash = excluded.token_hash, "
        "relates_to = excluded.relates_to, attempts = 0, expires_at = excluded.expires_at, "
        "created_at = now()",
        {user_id, type_name(purpose), hash, email, std::to_string(lifetime.count())});
}

std::optional<StoredCode> CodeStore::lock(const std::string& user_id, CodePurpose purpose) {
    // The third column is a boolean computed in SQL; libpq's text format returns it as "t" or "f".
    auto result = m_connection.exec(
        "select token_hash, attempts, expires_at <= now() from auth.one_time_tokens "
        "where user_id = $1::uuid and token_type = $2 for update",
        {user_id, type_name(purpose)});
    // No row means no code was issued or it has already been removed.
    if (PQntuples(result.get()) == 0) {
        return std::nullopt;
    }
    PGresult* row = result.get();
    // Every value is read as text, so attempts is parsed with std::stoi.
    return StoredCode{PQgetvalue(row, 0, 0), std::stoi(PQgetvalue(row, 0, 1)),
                      PQgetvalue(row, 0, 2) == std::string("t")};
}

// If no row exists, this updates nothing and raises no error.
void CodeStore::count_failed_attempt(const std::string& user_id, CodePurpose purpose) {
    m_connection.exec("update auth.one_time_tokens set attempts = attempts + 1 "
                      "where user_id = $1::uuid and token_type = $2",
                      {user_id, type_name(purpose)});
}

void CodeStore::remove(const std::string& user_id, CodePurpose purpose) {
    m_connection.exec(
        "delete from auth.one_time_tokens where user_id = $1::uuid and token_type = $2",
        {user_id, type_name(purpose)});
}

} // namespace gastrovia::auth
