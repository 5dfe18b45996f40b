/*
 * Builds the shared connection pool and mounts each service on the router: health, the realtime
 * WebSocket, auth, REST, functions, public storage and a static site for every other address. The
 * pool is stored in the context first, because mount_auth receives the context and the REST,
 * functions and storage services are handed that pool. REST and functions run on the database lane
 * behind the API-key gate and log each request. Public storage is added with no route options and
 * no request log. Health and the site run on the immediate lane.
 */
#include "app/routes.h"

#include "auth/auth_mount.h"
#include "config/defaults.h"
#include "db/database_watch.h"
#include "functions/function_service.h"
#include "http/cors.h"
#include "http/request_log.h"
#include "identity/request_caller.h"
#include "pages/static_site.h"
#include "realtime/realtime_service.h"
#include "rest/rest_service.h"
#include "storage/public_storage.h"

#include <memory>

namespace gastrovia::app {

namespace {

// Answers from what the database watch last saw, never waiting on the
// database itself: 503 while it does not answer, so a load balancer or the
// desktop program stops sending work here.
http::Handler health(std::shared_ptr<db::DatabaseWatch> watch) {
    // Built once when the route is registered; ordered_json keeps the keys in the order version,
    // name, description.
    auto answer = nlohmann::ordered_json{{"version", config::k_version},
                                         {"name", "GoTrue"},
                                         {"description", "Gastrovia auth"}}
                      .dump();
    return http::with_cors([watch, answer](const http::Request& request,
                                           const http::RequestContext&) {
        // Reads only the watch's last result, so this lane never blocks on a database that has
        // stopped answering.
        if (!watch->reachable()) {
            return http::json_response(
                request, http::Status::service_unavailable,
                R"({"code":503,"msg":"The database does not answer; the server keeps trying"})");
        }
        return http::json_response(request, http::Status::ok, answer);
    });
}

// Anonymous callers get a statement timeout of their own; signed-in callers get the other one.
pool::PoolOptions pool_options(const config::Settings& settings) {
    pool::PoolOptions options;
    options.size = settings.database_pool_size;
    options.acquire_timeout = settings.limits.pool_wait;
    options.anon_statement_timeout = settings.limits.anon_statement_timeout;
    options.statement_timeout = settings.limits.signed_in_statement_timeout;
    return options;
}

} // namespace

void register_routes(http::Router& router, AppContext& context) {
    // Must come first: the services below and mount_auth read context.database_pool.
    context.database_pool = std::make_shared<pool::ConnectionPool>(context.database_conninfo,
                                                                   pool_options(context.settings));

    auto watch =
        std::make_shared<db::DatabaseWatch>(context.database_conninfo, context.revive_database);
    // On the immediate lane, so a health check still answers while the database lane is busy or
    // stalled.
    router.add_prefix("/auth/v1/health", health(watch), {http::Lane::Immediate});

    auto keys = identity::keys_of(context.settings);
    auto feed = std::make_shared<realtime::RealtimeService>(context.database_conninfo, keys);
    // Started at registration, before any socket can be handed over through the upgrade route.
    feed->start();
    router.add_upgrade("/realtime/v1/websocket",
                       [feed](boost::asio::ip::tcp::socket socket, http::Request request) {
                           feed->accept(std::move(socket), std::move(request));
                       });

    auth::mount_auth(router, context);

    // Shared by REST and functions: their requests go to the database lane, and the CORS-wrapped
    // key gate answers a caller whose key is missing or wrong from the head alone.
    http::RouteOptions keyed_bodies{http::Lane::Database,
                                    http::with_cors(identity::api_key_gate(keys))};
    auto tables =
        std::make_shared<rest::RestService>(context.database_pool, keys, context.database_conninfo);
    router.add_prefix(
        "/rest/v1",
        http::with_cors(http::with_request_log(
            [tables](const http::Request& request, const http::RequestContext& caller) {
                return tables->handle(request, caller);
            })),
        keyed_bodies);
    auto functions = std::make_shared<functions::FunctionService>(context.database_pool, keys);
    router.add_prefix(
        "/functions/v1",
        http::with_cors(http::with_request_log(
            [functions](const http::Request& request, const http::RequestContext& caller) {
                return functions->handle(request, caller);
            })),
        keyed_bodies);
    auto files = std::make_shared<storage::PublicStorage>(context.settings.storage_dir,
                                                          context.database_pool);
    // Mounted with no route options, unlike REST and functions, and without the request log.
    router.add_prefix(
        "/storage/v1/object/public",
        http::with_cors([files](const http::Request& request, const http::RequestContext& caller) {
            return files->handle(request, caller);
        }));

    auto site = std::make_shared<pages::StaticSite>(context.settings.web_dir,
                                                    context.settings.publishable_key);
    // Catches every address no prefix matched; the site is handed the publishable key along with
    // its folder.
    router.set_fallback([site](const http::Request& request,
                               const http::RequestContext&) { return site->serve(request); },
                        {http::Lane::Immediate});
}

} // namespace gastrovia::app
