#include "rest/schema_reload_listener.h"
#include "rest_database_fixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace gastrovia;
using namespace std::chrono_literals;

bool has_column(rest::SchemaCache& cache, const std::string& name) {
    const auto* table = cache.current()->relation("reload_probe");
    return table && table->column(name);
}

// Announces a reload until the cache shows the column: the listener may still
// be connecting when the first announcement goes out.
bool announce_until_seen(db::Connection& admin, rest::SchemaCache& cache,
                         const std::string& column) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        admin.exec("notify pgrst, 'reload schema'");
        std::this_thread::sleep_for(100ms);
        if (has_column(cache, column)) {
            return true;
        }
    }
    return false;
}

TEST(SchemaReloads, AnnouncedChangesAndReconnectsReachTheCacheButOtherNoticesDoNot) {
    test_support::RestDatabase database(test_support::RestDatabase::Migrations::PlatformOnly,
                                        "create table reload_probe (id int primary key)");
    auto connections =
        std::make_shared<pool::ConnectionPool>(database.conninfo(), pool::PoolOptions{2});
    rest::SchemaCache cache(connections);
    rest::SchemaReloadListener listener(database.conninfo(), cache);
    db::Connection admin(database.conninfo());

    ASSERT_FALSE(has_column(cache, "code")); // the cache reads the schema now
    admin.exec("alter table reload_probe add column code text");
    ASSERT_FALSE(has_column(cache, "code"));
    ASSERT_TRUE(announce_until_seen(admin, cache, "code"));

    // Listening now: another payload on the channel is not a reload request.
    admin.exec("alter table reload_probe add column label text");
    admin.exec("notify pgrst, 'something else'");
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(has_column(cache, "label"));
    EXPECT_TRUE(announce_until_seen(admin, cache, "label"));

    // Cut off, the listener cannot hear what changes meanwhile: it reads the
    // schema again once it is back.
    admin.exec("select pg_terminate_backend(pid) from pg_stat_activity"
               " where query = 'listen pgrst' and pid <> pg_backend_pid()");
    admin.exec("alter table reload_probe add column note text");
    for (int waited = 0; waited < 50 && !has_column(cache, "note"); ++waited) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(has_column(cache, "note"));
}

} // namespace
