#include "db/migrator.h"

#include "db/notifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gastrovia::db {
namespace fs = std::filesystem;
namespace {

// Arbitrary but fixed: identifies our migration lock among advisory locks.
constexpr const char* k_lock_key = "7413290501";

std::vector<fs::path> sql_files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw MigrationError(path.string(), "cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AdvisoryLock {
public:
    explicit AdvisoryLock(Connection& connection) : m_connection(connection) {
        m_connection.exec(std::string("select pg_advisory_lock(") + k_lock_key + ")");
    }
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

} // namespace

MigrationError::MigrationError(std::string file, const std::string& database_message)
    : std::runtime_error("migration " + file + " failed: " + database_message),
      m_file(std::move(file)) {}

MigrationReport apply_migrations(Connection& connection, const fs::path& db_dir) {
    AdvisoryLock lock(connection);
    // "already exists, skipping" notices on every start say nothing new.
    connection.exec("set client_min_messages = warning");
    connection.exec("create schema if not exists gastrovia_meta;"
                    "create table if not exists gastrovia_meta.applied_migrations ("
                    " name text primary key,"
                    " applied_at timestamptz not null default now())");

    MigrationReport report;
    for (const char* stage : {"platform", "migrations"}) {
        for (const auto& path : sql_files_in(db_dir / stage)) {
            std::string name = std::string(stage) + "/" + path.filename().string();
            auto seen = connection.exec(
                "select 1 from gastrovia_meta.applied_migrations where name = $1", {name});
            if (PQntuples(seen.get()) > 0) {
                ++report.already_applied;
                continue;
            }
            std::string sql = read_file(path);
            try {
                connection.exec("begin");
                connection.exec(sql);
                connection.exec("insert into gastrovia_meta.applied_migrations (name) values ($1)",
                                {name});
                connection.exec("commit");
            } catch (const DatabaseError& error) {
                try {
                    connection.exec("rollback");
                } catch (const DatabaseError&) {
                    // A broken connection has rolled back already.
                }
                throw MigrationError(name, error.what());
            }
            report.applied.push_back(name);
        }
    }
    if (!report.applied.empty()) {
        // Other servers sharing this database read the new schema too.
        connection.exec(std::string("notify ") + k_schema_channel + ", '" + k_reload_schema + "'");
    }
    return report;
}

} // namespace gastrovia::db
