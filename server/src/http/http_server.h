#pragma once

#include "http/router.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>

namespace gastrovia::http {

struct ServerLimits {
    std::size_t max_body_bytes = 16 * 1024 * 1024;
    std::chrono::seconds idle_timeout{60};
};

// Accepts connections and reads requests on the I/O threads, runs handlers on
// the worker pool (they may wait on the database) and writes the answers back
// on the I/O threads, in request order per connection.
class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, boost::asio::thread_pool& workers, const Router& router,
               ServerLimits limits = {});

    // Claims the address without answering yet, so a taken port is reported
    // before anything else starts. Throws boost::system::system_error.
    void bind(const boost::asio::ip::tcp::endpoint& endpoint);
    // Starts answering; connections made since bind() waited in the backlog.
    void start_accepting();
    unsigned short port() const;
    void stop_accepting();

private:
    void accept_next();

    boost::asio::io_context& m_io;
    boost::asio::thread_pool& m_workers;
    const Router& m_router;
    ServerLimits m_limits;
    boost::asio::ip::tcp::acceptor m_acceptor;
};

} // namespace gastrovia::http
