#pragma once

#include "cluster/embedded_cluster.h"
#include "db/migrator.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace gastrovia::test_support {

// A private cluster brought up to date with the platform files (roles, auth
// schema) and, when asked, the store's migrations and extra SQL files of a
// test. One per test suite: starting PostgreSQL is the slow part.
class RestDatabase {
public:
    enum class Migrations { PlatformOnly, WithStore };

    explicit RestDatabase(Migrations migrations, const std::string& extra_sql = "") {
        namespace fs = std::filesystem;
        auto source = fs::path(GASTROVIA_SOURCE_DIR) / "db";
        auto db_dir = m_folder.path() / "db";
        fs::create_directories(db_dir / "migrations");
        fs::create_directory_symlink(source / "platform", db_dir / "platform");
        if (migrations == Migrations::WithStore) {
            for (const auto& entry : fs::directory_iterator(source / "migrations")) {
                fs::create_symlink(entry.path(), db_dir / "migrations" / entry.path().filename());
            }
        }
        if (!extra_sql.empty()) {
            std::ofstream(db_dir / "migrations" / "9999_test_fixture.sql") << extra_sql;
        }
        m_cluster = std::make_unique<cluster::EmbeddedCluster>(m_folder.path() / "data");
        db::Connection connection(m_cluster->connection_string());
        db::apply_migrations(connection, db_dir);
    }

    std::string conninfo() const { return m_cluster->connection_string(); }
    const std::filesystem::path& folder() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    std::unique_ptr<cluster::EmbeddedCluster> m_cluster;
};

} // namespace gastrovia::test_support
