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

// An applied file whose text differs from what was applied: the database
// holds the old statements, so starting would silently run on them.
class MigrationChanged : public std::runtime_error {
public:
    MigrationChanged(std::string file, std::string applied_checksum, std::string file_checksum);
    const std::string& file() const { return m_file; }
    const std::string& applied_checksum() const { return m_applied_checksum; }
    const std::string& file_checksum() const { return m_file_checksum; }

private:
    std::string m_file;
    std::string m_applied_checksum;
    std::string m_file_checksum;
};

struct MigrationReport {
    std::vector<std::string> applied;
    std::size_t already_applied = 0;
};

// Brings a database up to date with the SQL files of `db_dir`: first
// "platform/*.sql", then "migrations/*.sql", each in name order and each at
// most once. Every file runs in its own transaction together with the record
// of it, so a failing file leaves the database exactly as it was before that
// file and stops the run. Each file's SHA-256 is recorded with it; an applied
// file that has changed since throws MigrationChanged before anything runs
// (files recorded by name only get their checksum recorded). Servers sharing one database take an
// advisory lock, so only one of them migrates at a time.
MigrationReport apply_migrations(Connection& connection, const std::filesystem::path& db_dir);

} // namespace gastrovia::db
