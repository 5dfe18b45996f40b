#pragma once

#include "config/limits.h"
#include "http/body_budget.h"
#include "http/router.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>

namespace gastrovia::http {

// The thread pools handlers run on, by lane (see Lane).
struct Lanes {
    boost::asio::thread_pool& database;
    boost::asio::thread_pool& immediate;
};

// Accepts connections and reads requests on the I/O threads, runs handlers on
// the worker pools (database work may wait) and writes the answers back on
// the I/O threads, in request order per connection. Keeps the number of open
// connections below the descriptor limit and the bytes of request bodies
// held at once within the limits.
class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, Lanes lanes, const Router& router,
               const config::Limits& limits = {});

    // Claims the address without answering yet, so a taken port is reported
    // before anything else starts. Throws boost::system::system_error.
    void bind(const boost::asio::ip::tcp::endpoint& endpoint);
    // Starts answering; connections made since bind() waited in the backlog.
    void start_accepting();
    unsigned short port() const;
    void stop_accepting();
    std::size_t connection_cap() const { return m_connection_cap; }

private:
    void accept_next();
    void accept_later(std::chrono::milliseconds delay);

    boost::asio::io_context& m_io;
    Lanes m_lanes;
    const Router& m_router;
    config::Limits m_limits;
    std::size_t m_connection_cap;
    std::shared_ptr<BodyBudget> m_bodies;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_retry;
    std::chrono::milliseconds m_accept_backoff{0};
};

} // namespace gastrovia::http
