#pragma once

#include "http/message.h"

#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gastrovia::http {

using Handler = std::function<Response(const Request&, const RequestContext&)>;
// Takes over a connection whose request asks to switch protocols (WebSocket).
using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket, Request)>;

// Where a route's handler runs. Database work runs on the request workers;
// answers that never touch the database (health, the built pages) run on a
// pool of their own, so they never wait behind slow or frozen database calls.
enum class Lane { Database, Immediate };

// Looks at a request's head before its body is read and answers with a
// refusal when the body must not be read at all (no or a wrong API key).
using BodyGate = std::function<std::optional<Response>(const Request& head)>;

struct RouteOptions {
    Lane lane = Lane::Database;
    // Without a gate the route takes no request body.
    BodyGate body_gate = nullptr;
};

// What the router decides from a request head, before any body is read.
struct HeadVerdict {
    Lane lane = Lane::Database;
    std::optional<Response> refusal;
};

// Sends each request to the handler of the longest matching path prefix
// ("/rest/v1" matches "/rest/v1/orders" but not "/rest/v10"); requests no
// prefix claims go to the fallback, which serves the built pages.
class Router {
public:
    void add_prefix(std::string prefix, Handler handler, RouteOptions options = {});
    void add_upgrade(std::string path, UpgradeHandler handler);
    void set_fallback(Handler handler, RouteOptions options = {});

    // `announces_body`: the head carries a Content-Length above zero or a
    // chunked body. Refuses it on a route that takes none or whose gate says no.
    HeadVerdict judge_head(const Request& head, bool announces_body) const;
    Response route(const Request& request, const RequestContext& context) const;
    const UpgradeHandler* upgrade_for(const Request& request) const;

private:
    struct Route {
        std::string prefix;
        Handler handler;
        RouteOptions options;
    };
    const Route* route_for(std::string_view path) const;

    struct Upgrade {
        std::string path;
        UpgradeHandler handler;
    };
    std::vector<Route> m_routes;
    std::vector<Upgrade> m_upgrades;
    Route m_fallback;
};

// The path part of a request target, without its query string.
std::string_view path_of(std::string_view target);

} // namespace gastrovia::http
