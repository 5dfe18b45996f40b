/*
 * Tests how a database failure becomes a REST error body. from_database keeps the SQLSTATE as the
 * code and swaps the message of a lost connection for a fixed one. It keeps the message and
 * details of an ordinary constraint error. status_for_sqlstate gives the HTTP status.
 */
#include "db/sqlstate.h"
#include "rest/rest_error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace gastrovia;

TEST(DatabaseErrors, ALostConnectionIsReportedWithoutTheDatabasesAddress) {
    // The message embeds a local socket path, which must not reach the client.
    db::DatabaseError lost("08006",
                           "cannot connect to the database: connection to server on socket "
                           "\"/home/ana/.local/share/gastrovia/server/pg/.s.PGSQL.5432\" failed",
                           "", "");
    auto body =
        nlohmann::json::parse(rest::errors::from_database(lost, pool::RequestRole::Anon).body());
    EXPECT_EQ(body["code"], "08006");
    EXPECT_EQ(body["message"], "The database is not available; try again in a moment");
    // No slash may appear anywhere in the body, which rules out any part of the socket path.
    EXPECT_EQ(rest::errors::from_database(lost, pool::RequestRole::Anon).body().find('/'),
              std::string::npos);
    // A broken connection (08006) is answered with 503 Service Unavailable.
    EXPECT_EQ(db::status_for_sqlstate("08006", pool::RequestRole::Anon),
              http::Status::service_unavailable);

    db::DatabaseError refused("23505", "duplicate key value", "Key (id)=(1) already exists.", "");
    auto kept = nlohmann::json::parse(
        rest::errors::from_database(refused, pool::RequestRole::Authenticated).body());
    // A unique violation (23505) keeps the database's own message and details for a signed-in
    // caller.
    EXPECT_EQ(kept["message"], "duplicate key value");
    EXPECT_EQ(kept["details"], "Key (id)=(1) already exists.");
}

} // namespace
