#include "app/routes.h"

#include "auth/auth_mount.h"
#include "http/cors.h"
#include "pages/static_site.h"
#include "realtime/realtime_service.h"

#include <memory>

namespace gastrovia::app {

void register_routes(http::Router& router, AppContext& context) {
    context.database_pool = std::make_shared<pool::ConnectionPool>(
        context.database_conninfo, pool::PoolOptions{context.settings.database_pool_size});

    router.add_prefix(
        "/auth/v1/health",
        http::with_cors([](const http::Request& request, const http::RequestContext&) {
            return http::json_response(
                request, http::Status::ok,
                R"({"version":"1.2.18","name":"GoTrue","description":"Gastrovia auth"})");
        }));

    auto feed = std::make_shared<realtime::RealtimeService>(
        context.database_conninfo,
        realtime::KeyRing{context.settings.publishable_key, context.settings.service_key,
                          context.settings.jwt_secret});
    feed->start();
    router.add_upgrade("/realtime/v1/websocket",
                       [feed](boost::asio::ip::tcp::socket socket, http::Request request) {
                           feed->accept(std::move(socket), std::move(request));
                       });

    auth::mount_auth(router, context);

    auto site = std::make_shared<pages::StaticSite>(context.settings.web_dir);
    router.set_fallback([site](const http::Request& request, const http::RequestContext&) {
        return site->serve(request);
    });
}

} // namespace gastrovia::app
