#pragma once

#include "http/message.h"

#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <string>
#include <vector>

namespace gastrovia::http {

using Handler = std::function<Response(const Request&, const RequestContext&)>;
// Takes over a connection whose request asks to switch protocols (WebSocket).
using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket, Request)>;

// Sends each request to the handler of the longest matching path prefix
// ("/rest/v1" matches "/rest/v1/orders" but not "/rest/v10"); requests no
// prefix claims go to the fallback, which serves the built pages.
class Router {
public:
    void add_prefix(std::string prefix, Handler handler);
    void add_upgrade(std::string path, UpgradeHandler handler);
    void set_fallback(Handler handler);

    Response route(const Request& request, const RequestContext& context) const;
    const UpgradeHandler* upgrade_for(const Request& request) const;

private:
    struct Route {
        std::string prefix;
        Handler handler;
    };
    struct Upgrade {
        std::string path;
        UpgradeHandler handler;
    };
    std::vector<Route> m_routes;
    std::vector<Upgrade> m_upgrades;
    Handler m_fallback;
};

// The path part of a request target, without its query string.
std::string_view path_of(std::string_view target);

} // namespace gastrovia::http
