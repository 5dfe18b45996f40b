#include "app/server_app.h"

#include "app/routes.h"
#include "cluster/embedded_cluster.h"
#include "db/migrator.h"
#include "http/http_server.h"
#include "log/log.h"

#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace gastrovia::app {
namespace asio = boost::asio;

namespace {

constexpr int k_io_threads = 2;
// Handlers wait on the database, so there are more of them than cores.
constexpr int k_worker_threads = 8;
// Health and the built pages, which must answer while the database is slow.
constexpr int k_immediate_threads = 2;

void migrate(const std::string& conninfo, const std::filesystem::path& db_dir) {
    db::Connection connection(conninfo);
    auto report = db::apply_migrations(connection, db_dir);
    for (const auto& name : report.applied) {
        log::info("applied migration {}", name);
    }
    log::info("database up to date ({} migrations applied now, {} before)", report.applied.size(),
              report.already_applied);
}

} // namespace

int run_server(config::Settings settings) {
    asio::io_context io(k_io_threads);
    asio::thread_pool workers(k_worker_threads);
    asio::thread_pool immediate(k_immediate_threads);
    http::Router router;
    AppContext context{settings, ""};
    http::HttpServer server(io, {workers, immediate}, router, settings.limits);
    if (!settings.migrate_only) {
        try {
            server.bind({asio::ip::make_address("127.0.0.1"), settings.port});
        } catch (const boost::system::system_error& failure) {
            std::fprintf(stderr, "gastrovia-server: cannot listen on 127.0.0.1:%u: %s\n",
                         settings.port, failure.code().message().c_str());
            if (failure.code() == asio::error::address_in_use) {
                std::fprintf(stderr, "Port %u is in use; stop the other program or pass --port.\n",
                             settings.port);
            }
            return 1;
        }
    }

    std::optional<cluster::EmbeddedCluster> embedded;
    try {
        if (settings.database_url) {
            context.database_conninfo = *settings.database_url;
        } else {
            embedded.emplace(settings.data_dir);
            context.database_conninfo = embedded->connection_string();
            context.revive_database = [&embedded] { embedded->revive(); };
        }
        migrate(context.database_conninfo, settings.db_dir);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "gastrovia-server: %s\n", failure.what());
        return 1;
    }
    if (settings.migrate_only) {
        return 0;
    }

    register_routes(router, context);
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int signal) {
        log::info("received signal {}, stopping", signal);
        server.stop_accepting();
        io.stop();
    });
    server.start_accepting();

    std::printf("ready http://127.0.0.1:%u\n", server.port());
    std::fflush(stdout);

    std::vector<std::thread> threads;
    for (int i = 1; i < k_io_threads; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (auto& thread : threads) {
        thread.join();
    }
    workers.join();
    immediate.join();
    // Services (the change feed's listener among them) hold database
    // connections: release them before the database goes away.
    router = http::Router{};
    if (embedded) {
        embedded->stop();
    }
    log::info("stopped");
    return 0;
}

} // namespace gastrovia::app
