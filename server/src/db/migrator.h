#pragma once

#include "db/connection.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace gastrovia::db {

class MigrationError : public std::runtime_error {
public:
    MigrationError(std::string file, const std::string& database_message);
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

struct MigrationReport {
    std::vector<std::string> applied;
    std::size_t already_applied = 0;
};

// Brings a database up to date with the SQL files of `db_dir`: first
// "platform/*.sql", then "migrations/*.sql", each in name order and each at
// most once. Every file runs in its own transaction together with the record
// of it, so a failing file leaves the database exactly as it was before that
// file and stops the run. Servers sharing one database take an advisory lock,
// so only one of them migrates at a time.
MigrationReport apply_migrations(Connection& connection, const std::filesystem::path& db_dir);

} // namespace gastrovia::db
