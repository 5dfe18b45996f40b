/*
 * Starts and stops the whole server in one fixed order. run_server settles the keys, binds the
 * listening socket, starts the private cluster or takes the configured database, and brings it up
 * to date. It then mounts the routes, installs the signal handler, prints the ready line and runs
 * the I/O loop on several threads. Shutdown goes the other way: the handler pools drain, the
 * router is replaced so services drop their connections, and only then does the embedded cluster
 * stop. AppContext carries the connection string and a revive callback from here into
 * register_routes.
 */
#include "app/server_app.h"

#include "app/routes.h"
#include "app/server_keys.h"
#include "app/terminal_addresses.h"
#include "cluster/embedded_cluster.h"
#include "db/migrator.h"
#include "http/http_server.h"
#include "log/log.h"

#include <boost/asio/signal_set.hpp>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace gastrovia::app {
namespace asio = boost::asio;

namespace {

// run_server runs io.run() on the calling thread plus k_io_threads - 1 extra threads, so with 2
// there is one extra thread.
constexpr int k_io_threads = 2;
// Handlers wait on the database, so there are more of them than cores.
constexpr int k_worker_threads = 8;
// Health and the built pages, which must answer while the database is slow.
constexpr int k_immediate_threads = 2;

// Opens a connection of its own just for migrating, so the service pools are not involved yet. Any
// failure is thrown and reported by run_server as exit code 1.
void migrate(const std::string& conninfo, const std::filesystem::path& db_dir) {
    db::Connection connection(conninfo);
    auto report = db::apply_migrations(connection, db_dir);
    for (const auto& name : report.applied) {
        log::info("applied migration {}", name);
    }
    log::info("database up to date ({} migrations applied now, {} before)", report.applied.size(),
              report.already_applied);
}

// Beyond loopback, what other machines need to reach this server.
void announce_for_terminals(const config::Settings& settings, const KeysOutcome& keys,
                            unsigned short port) {
    // generated is only true when settle_keys created the file in this run, and in that case it
    // also set keys_file, so the dereference holds.
    if (keys.generated) {
        std::printf("made this server's own secret and keys in %s (readable by this user only)\n",
                    keys.keys_file->c_str());
    }
    std::printf("publishable key: %s\n", settings.publishable_key.c_str());
    for (const auto& address : terminal_addresses(settings.listen_address)) {
        std::printf("terminals connect to %s\n", http_url(address, port).c_str());
    }
}

// The address the ready line names: this machine's own programs reach a
// server listening everywhere through loopback.
std::string local_address(const std::string& listen_address) {
    auto address = asio::ip::make_address(listen_address);
    if (!address.is_unspecified()) {
        return listen_address;
    }
    return address.is_v6() ? "::1" : "127.0.0.1";
}

} // namespace

// Keys are settled first, so a refused development key exits with 1 before any socket is bound or
// any database is started.
int run_server(config::Settings settings) {
    KeysOutcome keys;
    try {
        keys = settle_keys(settings);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "gastrovia-server: %s\n", failure.what());
        return 1;
    }
    if (keys.refusal) {
        std::fprintf(stderr, "gastrovia-server: %s\n", keys.refusal->c_str());
        return 1;
    }
    asio::io_context io(k_io_threads);
    asio::thread_pool workers(k_worker_threads);
    asio::thread_pool immediate(k_immediate_threads);
    http::Router router;
    // The connection string starts empty and is filled below. The context is passed by reference
    // to register_routes, so it must outlive the router.
    AppContext context{settings, ""};
    http::HttpServer server(io, {workers, immediate}, router, settings.limits);
    // Binding happens before the database starts, so a busy port or a wrong address fails fast
    // without starting a cluster. A migrate-only run binds nothing, so it needs no free port.
    if (!settings.migrate_only) {
        try {
            server.bind({asio::ip::make_address(settings.listen_address), settings.port});
        } catch (const boost::system::system_error& failure) {
            std::fprintf(stderr, "gastrovia-server: cannot listen on %s: %s\n",
                         host_and_port(settings.listen_address, settings.port).c_str(),
                         failure.code().message().c_str());
            if (failure.code().value() == EADDRNOTAVAIL) {
                std::fprintf(stderr,
                             "%s is not an address of this machine; see `ip -4 addr` or "
                             "pass --listen 0.0.0.0.\n",
                             settings.listen_address.c_str());
            }
            if (failure.code() == asio::error::address_in_use) {
                std::fprintf(stderr, "Port %u is in use; stop the other program or pass --port.\n",
                             settings.port);
            }
            return 1;
        }
    }

    // The embedded cluster lives in this scope. The revive callback captures it by reference, so
    // that callback is only valid while run_server is running.
    std::optional<cluster::EmbeddedCluster> embedded;
    try {
        if (settings.database_url) {
            context.database_conninfo = *settings.database_url;
        } else {
            embedded.emplace(settings.data_dir);
            context.database_conninfo = embedded->connection_string();
            // Only the private cluster gets a revive hook; with a configured database URL,
            // revive_database keeps its default.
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

    // Routes are mounted only after the connection string is known and migrations have run.
    register_routes(router, context);
    asio::signal_set signals(io, SIGINT, SIGTERM);
    // The handler stops new connections first and then stops the io_context, which makes io.run()
    // return on every thread that runs it.
    signals.async_wait([&](const boost::system::error_code&, int signal) {
        log::info("received signal {}, stopping", signal);
        server.stop_accepting();
        io.stop();
    });
    server.start_accepting();

    // Keys were only settled for non-loopback addresses, which is why the announcement is printed
    // only in that case too.
    if (!is_loopback(settings.listen_address)) {
        announce_for_terminals(settings, keys, server.port());
    }
    std::printf("ready %s\n",
                http_url(local_address(settings.listen_address), server.port()).c_str());
    // When stdout is a pipe it is fully buffered, so the flush makes the ready line visible to a
    // reading parent at once.
    std::fflush(stdout);

    std::vector<std::thread> threads;
    // The loop starts at 1 because the calling thread is the last runner.
    for (int i = 1; i < k_io_threads; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (auto& thread : threads) {
        thread.join();
    }
    // Joining the pools waits for queued handlers to finish before the services they use are
    // destroyed.
    workers.join();
    immediate.join();
    // Services (the change feed's listener among them) hold database
    // connections: release them before the database goes away.
    router = http::Router{};
    // This runs after the router reset, so no service still holds a connection when the cluster
    // goes down.
    if (embedded) {
        embedded->stop();
    }
    log::info("stopped");
    return 0;
}

} // namespace gastrovia::app
