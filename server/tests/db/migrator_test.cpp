/*
 * Tests db::apply_migrations against a real embedded cluster. Files under platform run before
 * files under migrations, each folder in name order, each file only once. A 64-character checksum
 * is recorded per file, and one notice goes out on the schema channel when anything was applied.
 * MigratorTest starts one cluster for the whole suite and gives each test a fresh database named
 * after the test, plus its own folder. write fills that folder with files, and query reads a
 * single value back from the test's database.
 */
#include "cluster/embedded_cluster.h"
#include "db/migrator.h"
#include "db/notifications.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace gastrovia;
namespace fs = std::filesystem;

// One cluster for the suite; each test works in a database of its own.
class MigratorTest : public ::testing::Test {
protected:
    // The cluster's data lives inside the suite folder, so TearDownTestSuite resets the cluster
    // before the folder.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<test_support::TempFolder>();
        s_cluster = std::make_unique<cluster::EmbeddedCluster>(s_folder->path() / "data");
    }
    static void TearDownTestSuite() {
        s_cluster.reset();
        s_folder.reset();
    }

    // The test name is lowercased because it is used unquoted in SQL, where PostgreSQL folds it to
    // lower case, and also in dbname=, which is matched exactly. Lowercasing keeps the two the
    // same.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (auto& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Connects to the cluster's default database, because the test's own database does not
        // exist yet. The connection closes when SetUp returns.
        db::Connection admin(s_cluster->connection_string());
        admin.exec("drop database if exists " + name);
        admin.exec("create database " + name);
        m_connection =
            std::make_unique<db::Connection>(s_cluster->connection_string() + " dbname=" + name);
        // Each test gets its own db-<name> folder, so no test reads another test's files.
        m_db_dir = s_folder->path() / ("db-" + name);
    }

    // name is relative to the test's folder, for example "migrations/0001_first.sql". Missing
    // parent folders are created first.
    void write(const std::string& name, const std::string& sql) {
        fs::create_directories((m_db_dir / name).parent_path());
        std::ofstream(m_db_dir / name) << sql;
    }

    // Returns row 0, column 0 as text, so sql must return at least one row.
    std::string query(const std::string& sql) {
        auto result = m_connection->exec(sql);
        return PQgetvalue(result.get(), 0, 0);
    }

    // Static inline members, so every test in the suite shares the same folder and cluster.
    static inline std::unique_ptr<test_support::TempFolder> s_folder;
    static inline std::unique_ptr<cluster::EmbeddedCluster> s_cluster;
    std::unique_ptr<db::Connection> m_connection;
    fs::path m_db_dir;
};

// Files are written out of order, so the asserted order comes from the migrator's sorting. Because
// of the zero padding, 0010 sorts after 0002. README.md is not .sql and is never applied. The
// platform schema file runs before the log table file.
TEST_F(MigratorTest, AppliesPlatformFilesFirstThenMigrationsInNameOrderOnce) {
    write("platform/0002_log.sql", "create table log (step text, n serial);");
    write("platform/0001_schema.sql", "create schema app;");
    write("migrations/0001_first.sql", "insert into log (step) values ('migration 1');");
    write("migrations/0010_tenth.sql", "insert into log (step) values ('migration 10');");
    write("migrations/0002_second.sql", "insert into log (step) values ('migration 2');");
    write("migrations/README.md", "not sql");
    // Another server on the same database, waiting to hear of schema changes.
    auto database = PQdb(m_connection->native());
    db::Connection other_server(s_cluster->connection_string() + " dbname=" + database);
    other_server.exec(std::string("listen ") + db::k_schema_channel);

    auto report = db::apply_migrations(*m_connection, m_db_dir);
    EXPECT_EQ(report.applied,
              (std::vector<std::string>{"platform/0001_schema.sql", "platform/0002_log.sql",
                                        "migrations/0001_first.sql", "migrations/0002_second.sql",
                                        "migrations/0010_tenth.sql"}));
    EXPECT_EQ(query("select string_agg(step, ',' order by n) from log"),
              "migration 1,migration 2,migration 10");

    // One notice for the whole run, not one for each of the five files.
    auto told = db::wait_for_notifications(other_server, std::chrono::seconds(5));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].payload, db::k_reload_schema);

    // already_applied counts all five files, platform files included. The log still has three
    // rows, so nothing ran twice.
    auto again = db::apply_migrations(*m_connection, m_db_dir);
    EXPECT_TRUE(again.applied.empty());
    EXPECT_EQ(again.already_applied, 5u);
    EXPECT_EQ(query("select count(*) from log"), "3");
    // Nothing new was applied, so nobody is asked to reload.
    EXPECT_TRUE(db::wait_for_notifications(other_server, std::chrono::milliseconds(200)).empty());
}

// The broken file creates half_done and then inserts a duplicate key. The whole file is rolled
// back, so half_done does not exist and 0003 never ran. 0001 stays applied: orders exists but is
// empty. Once the file is rewritten, a new run applies only 0002 and 0003.
TEST_F(MigratorTest, AFailingFileStopsTheRunAndLeavesNoTraceOfItself) {
    write("migrations/0001_ok.sql", "create table orders (id int primary key);");
    write("migrations/0002_broken.sql",
          "create table half_done (id int);\ninsert into orders values (1), (1);");
    write("migrations/0003_later.sql", "create table later (id int);");

    try {
        db::apply_migrations(*m_connection, m_db_dir);
        // Reached only if apply_migrations did not throw.
        FAIL() << "the broken migration was reported as applied";
    } catch (const db::MigrationError& error) {
        EXPECT_EQ(error.file(), "migrations/0002_broken.sql");
        EXPECT_NE(std::string(error.what()).find("duplicate key value violates unique constraint"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(query("select count(*) from pg_tables where tablename in ('half_done', 'later')"),
              "0");
    EXPECT_EQ(query("select count(*) from orders"), "0");

    write("migrations/0002_broken.sql", "insert into orders values (1);");
    auto report = db::apply_migrations(*m_connection, m_db_dir);
    EXPECT_EQ(report.applied, (std::vector<std::string>{"migrations/0002_broken.sql",
                                                        "migrations/0003_later.sql"}));
}

TEST_F(MigratorTest, AnAppliedFileEditedOnDiskStopsTheStartNamingItAndBothChecksums) {
    write("migrations/0001_orders.sql", "create table orders (id int primary key);");
    db::apply_migrations(*m_connection, m_db_dir);
    auto applied = query("select checksum from gastrovia_meta.applied_migrations"
                         " where name = 'migrations/0001_orders.sql'");
    // The checksum is stored as 64 characters.
    EXPECT_EQ(applied.size(), 64u);

    // Editing an applied file and adding a new one: the run must stop at the edited file before
    // reaching the new one.
    write("migrations/0001_orders.sql", "create table orders (id bigint primary key);");
    write("migrations/0002_later.sql", "create table later (id int);");
    try {
        db::apply_migrations(*m_connection, m_db_dir);
        FAIL() << "an edited migration was accepted";
    } catch (const db::MigrationChanged& error) {
        EXPECT_EQ(error.file(), "migrations/0001_orders.sql");
        EXPECT_EQ(error.applied_checksum(), applied);
        EXPECT_NE(error.file_checksum(), applied);
        std::string message = error.what();
        // The message must name the file, both checksums and the phrase "new migration".
        for (const auto& part : {std::string("migrations/0001_orders.sql"), applied,
                                 error.file_checksum(), std::string("new migration")}) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " missing in: " << message;
        }
    }
    // Nothing after the edited file ran either.
    EXPECT_EQ(query("select count(*) from pg_tables where tablename = 'later'"), "0");
}

// The table is built by hand without a checksum column, and 0001 is marked as applied even though
// the file on disk has since gained a column. The run applies only 0002 and gives both rows a
// 64-character checksum. For 0001 that is the checksum of the file as it is now, so a further edit
// is caught.
TEST_F(MigratorTest, ADatabaseRecordedByNameOnlyGetsTheChecksumsOfTheFilesAsTheyAre) {
    // The record a server kept before checksums: names only.
    m_connection->exec("create schema gastrovia_meta;"
                       "create table gastrovia_meta.applied_migrations ("
                       " name text primary key, applied_at timestamptz not null default now());"
                       "create table orders (id int primary key);"
                       "insert into gastrovia_meta.applied_migrations (name)"
                       " values ('migrations/0001_orders.sql')");
    write("migrations/0001_orders.sql", "create table orders (id int primary key, edited int);");
    write("migrations/0002_later.sql", "create table later (id int);");

    auto report = db::apply_migrations(*m_connection, m_db_dir);
    EXPECT_EQ(report.applied, std::vector<std::string>{"migrations/0002_later.sql"});
    EXPECT_EQ(report.already_applied, 1u);
    EXPECT_EQ(query("select count(*) from gastrovia_meta.applied_migrations"
                    " where length(checksum) = 64"),
              "2");

    // From now on the file as it was found is the one the database is held to.
    write("migrations/0001_orders.sql", "create table orders (id int primary key, again int);");
    EXPECT_THROW(db::apply_migrations(*m_connection, m_db_dir), db::MigrationChanged);
}

} // namespace
