/*
 * Exercises the connection pool and request transactions against one suite-wide database holding
 * the platform roles and a notes table. Each test builds its own pool, mostly of a single
 * connection, so whatever one transaction leaves on that connection shows up at the next acquire.
 * The tests cover role and claim switching, rollback of unfinished or failed transactions,
 * refusals by the database, waiting and timeouts, replacement of broken connections, and how many
 * prepared statements a connection keeps.
 */
#include "pool/connection_pool.h"
#include "pool/request_transaction.h"
#include "rest_database_fixture.h"

#include <future>
#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using pool::AfterStatement;
using pool::RequestIdentity;
using pool::RequestRole;

// Reads row 0, column 0 as text and turns SQL null into "<null>", so null and the empty string
// compare differently; the result must have at least one row and one column.
std::string first_value(const db::Result& result) {
    return PQgetisnull(result.get(), 0, 0) ? "<null>" : PQgetvalue(result.get(), 0, 0);
}

// Rows committed by one test stay in notes for the later tests of the suite.
class PoolTest : public ::testing::Test {
protected:
    // Notes gets select and insert for the three request roles but no delete, which the refusal
    // test relies on.
    static void SetUpTestSuite() {
        s_database = std::make_unique<test_support::RestDatabase>(
            test_support::RestDatabase::Migrations::PlatformOnly,
            "create table notes (id int primary key, body text);"
            "grant select, insert on notes to anon, authenticated, service_role;");
    }
    // Destroying the fixture stops the cluster and removes its temporary folder once every test of
    // the suite has run.
    static void TearDownTestSuite() { s_database.reset(); }

    static inline std::unique_ptr<test_support::RestDatabase> s_database;
};

TEST_F(PoolTest, EachRoleSeesItsOwnRoleAndClaimsOnlyInsideItsTransaction) {
    // The options {1} give a pool of one connection, so every case below reuses one session, and a
    // role or claim left over from a case would reach the later cases and the final checks.
    pool::ConnectionPool connections(s_database->conninfo(), {1});
    struct Case {
        RequestIdentity identity;
        const char* role;
        const char* uid;
    };
    // The anonymous and service identities carry no sub claim, so auth.uid() is null for them; the
    // authenticated case passes a role claim and a sub that auth.uid() must return unchanged.
    const Case cases[] = {
        {RequestIdentity::anonymous(), "anon", "<null>"},
        {RequestIdentity::service(), "service_role", "<null>"},
        {{RequestRole::Authenticated,
          {{"role", "authenticated"}, {"sub", "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b"}}},
         "authenticated",
         "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b"},
    };
    for (const auto& c : cases) {
        pool::RequestTransaction transaction(connections, c.identity);
        // Joins current_user, auth.uid() and the role claim with '|', giving "anon|<null>|anon"
        // for the first case; the role claim must equal the database role in every case, including
        // the two identities built without explicit claims.
        auto result = transaction.run(
            "select current_user || '|' || coalesce(auth.uid()::text, '<null>') || '|' ||"
            " coalesce(auth.jwt() ->> 'role', '')",
            {}, AfterStatement::Commit);
        EXPECT_EQ(first_value(result), std::string(c.role) + "|" + c.uid + "|" + c.role);
    }
    // The single connection went back to the server's own login.
    auto lease = connections.acquire();
    // Outside any transaction the claims setting is missing or empty, so the claims did not
    // outlive the transactions.
    EXPECT_EQ(first_value(lease->exec("select current_setting('request.jwt.claims', true) is null"
                                      " or current_setting('request.jwt.claims', true) = ''")),
              "t");
    // The role switch did not outlive the transactions either; the connection is back on the role
    // it logs in with.
    EXPECT_NE(first_value(lease->exec("select current_user")), "anon");
}

TEST_F(PoolTest, AnUnfinishedTransactionRollsBackAndAFailedOneKeepsNothing) {
    pool::ConnectionPool connections(s_database->conninfo(), {1});
    {
        pool::RequestTransaction transaction(connections, RequestIdentity::anonymous());
        // No commit: the transaction is still open when it is destroyed, and the row must not
        // survive.
        transaction.run("insert into notes values (1, 'left open')", {});
    }
    {
        pool::RequestTransaction transaction(connections, RequestIdentity::anonymous());
        // Both rows use key 2, so the insert fails on the primary key and the first row (2, 'ok')
        // must not be kept either; the connection must still serve the next block.
        EXPECT_THROW(transaction.run("insert into notes values (2, 'ok'), (2, 'duplicate')", {},
                                     AfterStatement::Commit),
                     db::DatabaseError);
    }
    {
        pool::RequestTransaction transaction(connections, RequestIdentity::anonymous());
        // The values are bound as $1 and $2 in text form; the explicit commit makes row 3 the only
        // survivor.
        transaction.run("insert into notes values ($1, $2)", {"3", "kept"});
        transaction.commit();
    }
    // string_agg ordered by id yields "3" only when neither id 1 nor id 2 was kept.
    pool::RequestTransaction reader(connections, RequestIdentity::service());
    auto result = reader.run("select string_agg(id::text, ',' order by id) from notes", {},
                             AfterStatement::Commit);
    EXPECT_EQ(first_value(result), "3");
}

TEST_F(PoolTest, ARoleWithoutTheGrantIsRefusedByTheDatabase) {
    pool::ConnectionPool connections(s_database->conninfo(), {1});
    pool::RequestTransaction transaction(connections, RequestIdentity::anonymous());
    try {
        // Anon may select and insert but not delete, so PostgreSQL refuses the statement with
        // SQLSTATE 42501, insufficient privilege.
        transaction.run("delete from notes", {}, AfterStatement::Commit);
        // FAIL ends the test, so reaching it means the delete went through.
        FAIL() << "anon deleted without a grant";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.sqlstate(), "42501");
    }
}

TEST_F(PoolTest, WaitersTimeOutWhenEveryConnectionIsBusyAndGetOneWhenItComesBack) {
    // The second option bounds the wait in acquire: with the only connection held, a second
    // acquire gives up after about 100 ms with PoolTimeout.
    pool::ConnectionPool connections(s_database->conninfo(), {1, std::chrono::milliseconds(100)});
    // The lease lives to the end of the test, so this pool stays exhausted.
    auto held = std::make_unique<pool::Lease>(connections.acquire());
    EXPECT_THROW(connections.acquire(), pool::PoolTimeout);

    // A second pool with a 10 s limit checks the other outcome: a waiter blocks until a lease
    // comes back.
    pool::ConnectionPool patient(s_database->conninfo(), {1, std::chrono::seconds(10)});
    auto first = std::make_unique<pool::Lease>(patient.acquire());
    // The acquire runs on its own thread; 50 ms later it must still be waiting, because first
    // holds the only connection.
    auto waiter = std::async(std::launch::async, [&] { return patient.acquire(); });
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Destroying the lease returns the connection, which wakes the waiter well before its 10 s
    // limit.
    first.reset();
    auto second = waiter.get();
    EXPECT_EQ(first_value(second->exec("select 1")), "1");
    // The waiter was given the returned connection, not a new one, so the pool still has exactly
    // one.
    EXPECT_EQ(patient.open_connections(), 1u);
}

TEST_F(PoolTest, ABrokenConnectionIsReplacedByAFreshOne) {
    pool::ConnectionPool connections(s_database->conninfo(), {1});
    {
        auto lease = connections.acquire();
        // pg_backend_pid names the server process behind this lease, so a second, unpooled
        // connection can end exactly that backend.
        auto own_pid = first_value(lease->exec("select pg_backend_pid()"));
        db::Connection admin(s_database->conninfo());
        admin.exec("select pg_terminate_backend($1::int)", {own_pid});
        // The next statement on the dead connection throws, and leaving the block hands a broken
        // lease back to the pool.
        EXPECT_THROW(lease->exec("select 1"), db::DatabaseError);
    }
    // The pool dropped the broken connection instead of keeping it for reuse.
    EXPECT_EQ(connections.open_connections(), 0u);
    // The next request opens a fresh connection on demand.
    pool::RequestTransaction transaction(connections, RequestIdentity::anonymous());
    EXPECT_EQ(first_value(transaction.run("select 'alive'", {}, AfterStatement::Commit)), "alive");
}

// Runs one statement in a request transaction of its own and returns its
// first value.
std::string run_alone(pool::ConnectionPool& connections, const std::string& sql,
                      std::vector<db::Parameter> parameters = {}) {
    // The service role is enough for the grants the tests give; committing keeps the statement's
    // effects.
    pool::RequestTransaction transaction(connections, RequestIdentity::service());
    return first_value(transaction.run(sql, parameters, AfterStatement::Commit));
}

// Changes the schema as the database owner, outside any request.
void as_owner(pool::ConnectionPool& connections, const std::string& sql) {
    // The temporary lease runs the SQL on the login role, outside any request transaction, and
    // goes back to the pool when the statement ends.
    connections.acquire()->exec(sql);
}

std::string prepared_count(pool::ConnectionPool& connections, const std::string& like) {
    auto lease = connections.acquire();
    return first_value(
        lease->exec("select count(*) from pg_prepared_statements where statement like $1", {like}));
}

TEST_F(PoolTest, AStatementIsPreparedOnceAndStaysCorrectAcrossFailuresAndSchemaChanges) {
    pool::ConnectionPool connections(s_database->conninfo(), {1});
    as_owner(connections, "create table shapes (id int); grant select on shapes to service_role");
    const std::string read = "select count(*) || ':' || $1 from shapes /* shapes-read */";
    EXPECT_EQ(run_alone(connections, read, {"a"}), "0:a");
    EXPECT_EQ(run_alone(connections, read, {"b"}), "0:b");
    // The two runs with different parameters shared one prepared statement.
    EXPECT_EQ(prepared_count(connections, "%shapes-read%"), "1");

    // A statement the database refuses is never kept, and fails the same way again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // The unknown column fails while preparing, with SQLSTATE 42703, undefined column.
            run_alone(connections, "select nothing_here from shapes /* shapes-bad */");
            FAIL() << "an unknown column was accepted";
        } catch (const db::DatabaseError& error) {
            EXPECT_EQ(error.sqlstate(), "42703");
        }
    }
    // A failed prepare left nothing behind in pg_prepared_statements.
    EXPECT_EQ(prepared_count(connections, "%shapes-bad%"), "0");

    // One that failed only while running stays prepared and serves the next request.
    const std::string divide = "select (10 / $1::int)::text /* shapes-divide */";
    // Dividing by zero fails only while executing, after the statement was prepared.
    EXPECT_THROW(run_alone(connections, divide, {"0"}), db::DatabaseError);
    // 10 / 5 gives "2" from the statement kept since the failed run.
    EXPECT_EQ(run_alone(connections, divide, {"5"}), "2");
    EXPECT_EQ(prepared_count(connections, "%shapes-divide%"), "1");

    // The table changes under a prepared statement: it is planned again.
    as_owner(connections, "alter table shapes add column label text;"
                          "insert into shapes values (1, 'um')");
    // The kept read now counts the inserted row, "1:c", so it did not run on a plan for the old
    // table.
    EXPECT_EQ(run_alone(connections, read, {"c"}), "1:c");
    const std::string labels = "select string_agg(label, ',') from shapes /* shapes-labels */";
    // A new statement over the added column sees the inserted label.
    EXPECT_EQ(run_alone(connections, labels), "um");
    as_owner(connections, "drop table shapes");
    // Once the table is dropped, the kept statement fails instead of returning old data.
    EXPECT_THROW(run_alone(connections, labels), db::DatabaseError);
}

TEST_F(PoolTest, RequestsOfEverNewShapesKeepTheConnectionsPreparedStatementsBounded) {
    pool::ConnectionPool connections(s_database->conninfo(), {1});
    // Every iteration has a different text, so without eviction each of the 600 would stay
    // prepared.
    for (int shape = 0; shape < 600; ++shape) {
        auto sql = "select " + std::to_string(shape) + " as shape_" + std::to_string(shape);
        ASSERT_EQ(run_alone(connections, sql), std::to_string(shape));
    }
    auto lease = connections.acquire();
    // The count of statements kept on the connection must stay between 1 and 256: bounded, but not
    // cleared.
    auto kept = std::stoi(first_value(lease->exec("select count(*) from pg_prepared_statements")));
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, 256);
}

TEST(RequestRoles, OnlyThePlatformRolesAreAccepted) {
    EXPECT_EQ(pool::role_from_name("anon"), RequestRole::Anon);
    EXPECT_EQ(pool::role_from_name("authenticated"), RequestRole::Authenticated);
    EXPECT_EQ(pool::role_from_name("service_role"), RequestRole::ServiceRole);
    // Only the three exact lowercase names match; the empty name, other casing, appended SQL and
    // real database roles all give an empty result.
    for (const char* refused :
         {"postgres", "", "Anon", "anon; drop table notes", "pg_read_all_data"}) {
        EXPECT_FALSE(pool::role_from_name(refused)) << refused;
    }
}

} // namespace
