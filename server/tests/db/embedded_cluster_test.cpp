/*
 * Tests the embedded cluster's lifecycle on a temporary folder. It checks that committed rows
 * survive both a clean destruction and a SIGKILL of the postmaster, that a new instance replaces a
 * postmaster still running from an earlier one, and that unusable folders are refused with
 * messages that name the cause. postmaster_of reads the process id from the first line of
 * pg/postmaster.pid under the data folder.
 */
#include "cluster/embedded_cluster.h"
#include "db/connection.h"
#include "support/temp_folder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace gastrovia;

std::string count_rows(const std::string& conninfo) {
    db::Connection connection(conninfo);
    auto result = connection.exec("select count(*) from kept");
    return PQgetvalue(result.get(), 0, 0);
}

// Gives 0 when the lock file is missing or does not start with a number, because a failed
// extraction stores 0.
pid_t postmaster_of(const std::filesystem::path& data_dir) {
    std::ifstream lock(data_dir / "pg" / "postmaster.pid");
    pid_t pid = 0;
    lock >> pid;
    return pid;
}

TEST(EmbeddedCluster, KeepsCommittedDataAcrossCleanAndUncleanStops) {
    test_support::TempFolder folder;
    {
        cluster::EmbeddedCluster cluster(folder.path());
        db::Connection connection(cluster.connection_string());
        connection.exec("create table kept (n int); insert into kept values (1)");
    }
    {
        cluster::EmbeddedCluster cluster(folder.path());
        EXPECT_EQ(count_rows(cluster.connection_string()), "1");
        db::Connection(cluster.connection_string()).exec("insert into kept values (2)");
        // Power cut: the postmaster dies without a word and leaves its lock file.
        ASSERT_EQ(kill(postmaster_of(folder.path()), SIGKILL), 0);
    }
    // Must start despite the stale lock file and see row 2, which was committed before the kill.
    cluster::EmbeddedCluster recovered(folder.path());
    EXPECT_EQ(count_rows(recovered.connection_string()), "2");
}

TEST(EmbeddedCluster, TakesOverFromADatabaseLeftRunningByAKilledServer) {
    test_support::TempFolder folder;
    // `first` is still alive when `second` is built. The second must run its own postmaster, with
    // a new pid, over the same data, so the table created through the first is still there.
    cluster::EmbeddedCluster first(folder.path());
    db::Connection(first.connection_string()).exec("create table kept (n int)");
    pid_t orphan = postmaster_of(folder.path());

    cluster::EmbeddedCluster second(folder.path());
    EXPECT_NE(postmaster_of(folder.path()), orphan);
    EXPECT_EQ(count_rows(second.connection_string()), "0");
}

TEST(EmbeddedCluster, RefusesAFolderItCannotUseWithAClearReason) {
    test_support::TempFolder folder;
    std::ofstream(folder.path() / "file") << "not a folder";
    try {
        // A data folder below a regular file must fail with a message mentioning "--data".
        cluster::EmbeddedCluster cluster(folder.path() / "file" / "data");
        FAIL() << "a data folder below a file was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("--data"), std::string::npos) << error.what();
    }

    // A pg folder holding other content must be refused rather than taken over.
    std::filesystem::create_directories(folder.path() / "pg");
    std::ofstream(folder.path() / "pg" / "notes.txt") << "someone else's files";
    try {
        cluster::EmbeddedCluster cluster(folder.path());
        FAIL() << "a foreign pg folder was taken over";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("holds no database cluster"), std::string::npos)
            << error.what();
    }
}

} // namespace
