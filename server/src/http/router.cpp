/*
 * Routes requests by path prefix, with an exact-path table for WebSocket upgrades and an optional
 * fallback. judge_head and route both find the route through route_for on the path without its
 * query, so the lane and body verdict come from the same route the request later reaches. Routes
 * stay sorted by prefix length, so the first claim found is the longest.
 */
#include "http/router.h"

#include <algorithm>
#include <boost/beast/websocket/rfc6455.hpp>

namespace gastrovia::http {
namespace {

bool claims(std::string_view prefix, std::string_view path) {
    if (!path.starts_with(prefix)) {
        return false;
    }
    // "/auth" claims "/auth" and "/auth/token" but not "/authx"; a prefix ending in '/' claims
    // anything after it.
    return path.size() == prefix.size() || prefix.ends_with('/') || path[prefix.size()] == '/';
}

} // namespace

std::string_view path_of(std::string_view target) {
    auto query = target.find('?');
    return query == std::string_view::npos ? target : target.substr(0, query);
}

void Router::add_prefix(std::string prefix, Handler handler, RouteOptions options) {
    m_routes.push_back({std::move(prefix), std::move(handler), std::move(options)});
    // Longest first, so the most specific prefix wins.
    std::stable_sort(m_routes.begin(), m_routes.end(), [](const Route& a, const Route& b) {
        return a.prefix.size() > b.prefix.size();
    });
}

void Router::add_upgrade(std::string path, UpgradeHandler handler) {
    m_upgrades.push_back({std::move(path), std::move(handler)});
}

void Router::set_fallback(Handler handler, RouteOptions options) {
    m_fallback = {"", std::move(handler), std::move(options)};
}

const Router::Route* Router::route_for(std::string_view path) const {
    for (const auto& route : m_routes) {
        if (claims(route.prefix, path)) {
            return &route;
        }
    }
    // An unset fallback has an empty handler, so an unmatched path gets nullptr and route answers
    // 404.
    return m_fallback.handler ? &m_fallback : nullptr;
}

HeadVerdict Router::judge_head(const Request& head, bool announces_body) const {
    const auto* route = route_for(path_of(head.target()));
    HeadVerdict verdict;
    if (route) {
        verdict.lane = route->options.lane;
    }
    // A request without a body passes whatever its route; with no route the lane stays Database.
    if (!announces_body) {
        return verdict;
    }
    if (!route || !route->options.body_gate) {
        verdict.refusal = json_response(head, Status::payload_too_large,
                                        R"({"message":"This address takes no request body"})");
        return verdict;
    }
    verdict.refusal = route->options.body_gate(head);
    return verdict;
}

Response Router::route(const Request& request, const RequestContext& context) const {
    if (const auto* route = route_for(path_of(request.target()))) {
        return route->handler(request, context);
    }
    return json_response(request, Status::not_found, R"({"message":"Not found"})");
}

const UpgradeHandler* Router::upgrade_for(const Request& request) const {
    if (!boost::beast::websocket::is_upgrade(request)) {
        return nullptr;
    }
    auto path = path_of(request.target());
    for (const auto& upgrade : m_upgrades) {
        if (path == upgrade.path) {
            return &upgrade.handler;
        }
    }
    return nullptr;
}

} // namespace gastrovia::http
