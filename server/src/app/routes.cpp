#include "app/routes.h"

#include "http/cors.h"
#include "pages/static_site.h"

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

    auto site = std::make_shared<pages::StaticSite>(context.settings.web_dir);
    router.set_fallback([site](const http::Request& request, const http::RequestContext&) {
        return site->serve(request);
    });
}

} // namespace gastrovia::app
