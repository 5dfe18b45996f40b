/*
 * Brings the database schema up to date from the SQL files under a folder, one file at a time.
 * apply_migrations takes a session advisory lock and creates the bookkeeping table if needed.
 * migration_files then reads and hashes every file on disk, and applied_checksums loads what the
 * table already records. Every recorded checksum is compared with the disk before any new file
 * runs. After that, missing checksums are filled in, each unrecorded file runs in its own
 * transaction, and other servers are notified if anything ran.
 */
#include "db/migrator.h"

#include "db/notifications.h"
#include "identity/digest.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace gastrovia::db {
namespace fs = std::filesystem;
namespace {

// Arbitrary but fixed: identifies our migration lock among advisory locks.
constexpr const char* k_lock_key = "7413290501";

// A folder that cannot be opened sets `error` and yields an end iterator, so a missing stage
// folder contributes no files instead of throwing.
std::vector<fs::path> sql_files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql") {
            files.push_back(entry.path());
        }
    }
    // All paths share one folder, so this is plain byte order of file names: "010_a.sql" sorts
    // before "2_b.sql", which is why names need zero padding.
    std::sort(files.begin(), files.end());
    return files;
}

std::string read_file(const fs::path& path) {
    // Binary mode keeps the bytes exactly as on disk, so the checksum does not depend on newline
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Here the error carries the full path, not the "stage/file" name used elsewhere.
        throw MigrationError(path.string(), "cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AdvisoryLock {
public:
    // pg_advisory_lock waits until no other session holds the key. The lock belongs to the
    // session, not a transaction, so it spans all the per-file commits that follow.
    explicit AdvisoryLock(Connection& connection) : m_connection(connection) {
        m_connection.exec(std::string("select pg_advisory_lock(") + k_lock_key + ")");
    }
    // Runs on every exit from apply_migrations, including when MigrationChanged or MigrationError
    // is thrown.
    ~AdvisoryLock() {
        try {
            m_connection.exec(std::string("select pg_advisory_unlock(") + k_lock_key + ")");
        } catch (const DatabaseError&) {
            // The lock ends with the session anyway.
        }
    }
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;

private:
    Connection& m_connection;
};

struct MigrationFile {
    std::string name;
    std::string sql;
    std::string checksum;
};

// Every "platform" file is listed before any "migrations" file. Names such as
// "platform/001_base.sql" are the keys of the applied table, so a renamed file counts as new. All
// files are read and hashed before the database is consulted.
std::vector<MigrationFile> migration_files(const fs::path& db_dir) {
    std::vector<MigrationFile> files;
    for (const char* stage : {"platform", "migrations"}) {
        for (const auto& path : sql_files_in(db_dir / stage)) {
            std::string name = std::string(stage) + "/" + path.filename().string();
            auto sql = read_file(path);
            auto checksum = identity::sha256_hex(sql);
            files.push_back({std::move(name), std::move(sql), std::move(checksum)});
        }
    }
    return files;
}

// The checksum recorded for each applied file; empty for files applied before
// checksums were kept.
std::map<std::string, std::string> applied_checksums(Connection& connection) {
    // coalesce turns a null checksum into "", the marker used below for "recorded by name only".
    auto rows = connection.exec(
        "select name, coalesce(checksum, '') from gastrovia_meta.applied_migrations");
    std::map<std::string, std::string> applied;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
        applied.emplace(PQgetvalue(rows.get(), row, 0), PQgetvalue(rows.get(), row, 1));
    }
    return applied;
}

} // namespace

MigrationError::MigrationError(std::string file, const std::string& database_message)
    : std::runtime_error("migration " + file + " failed: " + database_message),
      m_file(std::move(file)) {}

MigrationChanged::MigrationChanged(std::string file, std::string applied_checksum,
                                   std::string file_checksum)
    : std::runtime_error(
          "migration " + file + " was changed after it was applied to this database (sha256 " +
          applied_checksum + " when applied, " + file_checksum +
          " now). An applied migration is never edited: restore the file as it was and put the "
          "change in a new migration."),
      m_file(std::move(file)), m_applied_checksum(std::move(applied_checksum)),
      m_file_checksum(std::move(file_checksum)) {}

MigrationReport apply_migrations(Connection& connection, const fs::path& db_dir) {
    AdvisoryLock lock(connection);
    // "already exists, skipping" notices on every start say nothing new.
    connection.exec("set client_min_messages = warning");
    // Each statement is idempotent. The alter adds the checksum column to tables created without
    // it.
    connection.exec("create schema if not exists gastrovia_meta;"
                    "create table if not exists gastrovia_meta.applied_migrations ("
                    " name text primary key,"
                    " applied_at timestamptz not null default now());"
                    "alter table gastrovia_meta.applied_migrations"
                    " add column if not exists checksum text");

    auto files = migration_files(db_dir);
    auto applied = applied_checksums(connection);
    // Every applied file is checked before anything new runs: a new file may
    // build on what an edited one was meant to do.
    for (const auto& file : files) {
        auto found = applied.find(file.name);
        // A file with no record, or with an empty recorded checksum, passes. Recorded names with
        // no file on disk are never checked, because the loop walks the disk files.
        if (found != applied.end() && !found->second.empty() && found->second != file.checksum) {
            throw MigrationChanged(file.name, found->second, file.checksum);
        }
    }

    MigrationReport report;
    for (const auto& file : files) {
        auto found = applied.find(file.name);
        if (found != applied.end()) {
            // Only these backfill updates write to already-applied rows. They run outside any
            // explicit transaction and do not count as applied, so they trigger no notify.
            if (found->second.empty()) {
                // Recorded by name only, by a server from before checksums:
                // what is on disk now is what later starts are held to.
                connection.exec("update gastrovia_meta.applied_migrations set checksum = $2"
                                " where name = $1",
                                {file.name, file.checksum});
            }
            ++report.already_applied;
            continue;
        }
        try {
            connection.exec("begin");
            connection.exec(file.sql);
            connection.exec("insert into gastrovia_meta.applied_migrations (name, checksum)"
                            " values ($1, $2)",
                            {file.name, file.checksum});
            connection.exec("commit");
        } catch (const DatabaseError& error) {
            try {
                // The rollback can itself fail on a lost connection; the original database error
                // is still the one reported.
                connection.exec("rollback");
            } catch (const DatabaseError&) {
                // A broken connection has rolled back already.
            }
            // Files applied earlier in this same run stay committed and recorded. The next run
            // resumes at this file.
            throw MigrationError(file.name, error.what());
        }
        report.applied.push_back(file.name);
    }
    // Fires only when at least one file ran in this call.
    if (!report.applied.empty()) {
        // Other servers sharing this database read the new schema too.
        connection.exec(std::string("notify ") + k_schema_channel + ", '" + k_reload_schema + "'");
    }
    return report;
}

} // namespace gastrovia::db
