#include "http/http_server.h"

#include "http/connection_slot.h"
#include "http/http_session.h"
#include "log/log.h"

#include <boost/asio/strand.hpp>
#include <cstdint>
#include <sys/resource.h>

namespace gastrovia::http {
namespace asio = boost::asio;

namespace {

// While every connection slot is taken, how often the loop looks again; and
// the longest pause after a failing accept (out of descriptors or memory).
constexpr std::chrono::milliseconds k_full_recheck{50};
constexpr std::chrono::milliseconds k_first_backoff{10};
constexpr std::chrono::milliseconds k_longest_backoff{1000};

// Raises the soft descriptor limit to the hard one (often 1,024 against
// hundreds of thousands) and returns what the process may now open.
std::size_t descriptor_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1024;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised{limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace

HttpServer::HttpServer(asio::io_context& io, Lanes lanes, const Router& router,
                       const config::Limits& limits)
    : m_io(io), m_lanes(lanes), m_router(router), m_limits(limits),
      m_connection_cap(config::connection_cap(limits, descriptor_limit())),
      m_bodies(std::make_shared<BodyBudget>(limits.max_bodies_in_flight_bytes)),
      m_acceptor(asio::make_strand(io)), m_retry(m_acceptor.get_executor()) {}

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
        m_retry.cancel();
    });
}

void HttpServer::accept_later(std::chrono::milliseconds delay) {
    m_retry.expires_after(delay);
    m_retry.async_wait([this](boost::system::error_code error) {
        if (!error && m_acceptor.is_open()) {
            accept_next();
        }
    });
}

void HttpServer::accept_next() {
    // At the cap new clients wait in the listen backlog, costing us nothing,
    // until a connection closes (idle ones do within the head time-out).
    if (ConnectionSlot::open() >= m_connection_cap) {
        accept_later(k_full_recheck);
        return;
    }
    m_acceptor.async_accept(asio::make_strand(m_io), [this](boost::system::error_code error,
                                                            asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !m_acceptor.is_open()) {
            return;
        }
        if (error) {
            // Out of descriptors or buffers: retrying at once would spin.
            m_accept_backoff =
                std::min(k_longest_backoff,
                         m_accept_backoff.count() ? m_accept_backoff * 2 : k_first_backoff);
            log::warning("cannot accept connections ({}); retrying in {} ms", error.message(),
                         m_accept_backoff.count());
            accept_later(m_accept_backoff);
            return;
        }
        m_accept_backoff = std::chrono::milliseconds(0);
        // Answers are written whole; waiting to coalesce them only adds latency.
        boost::system::error_code ignored;
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        std::make_shared<HttpSession>(std::move(socket), m_lanes, m_router, m_limits, m_bodies)
            ->start();
        accept_next();
    });
}

} // namespace gastrovia::http
