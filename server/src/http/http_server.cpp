#include "http/http_server.h"

#include "http/http_session.h"

#include <boost/asio/strand.hpp>

namespace gastrovia::http {
namespace asio = boost::asio;

HttpServer::HttpServer(asio::io_context& io, asio::thread_pool& workers, const Router& router,
                       ServerLimits limits)
    : m_io(io), m_workers(workers), m_router(router), m_limits(limits),
      m_acceptor(asio::make_strand(io)) {}

void HttpServer::bind(const asio::ip::tcp::endpoint& endpoint) {
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(asio::socket_base::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen(asio::socket_base::max_listen_connections);
}

void HttpServer::start_accepting() {
    asio::post(m_acceptor.get_executor(), [this] { accept_next(); });
}

unsigned short HttpServer::port() const {
    return m_acceptor.local_endpoint().port();
}

void HttpServer::stop_accepting() {
    asio::post(m_acceptor.get_executor(), [this] {
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
    });
}

void HttpServer::accept_next() {
    m_acceptor.async_accept(asio::make_strand(m_io), [this](boost::system::error_code error,
                                                            asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !m_acceptor.is_open()) {
            return;
        }
        if (!error) {
            // Answers are written whole; waiting to coalesce them only adds latency.
            boost::system::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            std::make_shared<HttpSession>(std::move(socket), m_workers, m_router, m_limits)
                ->start();
        }
        accept_next();
    });
}

} // namespace gastrovia::http
