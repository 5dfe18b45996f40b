#include "http/http_session.h"

#include "http/waited_too_long.h"
#include "log/log.h"

#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace gastrovia::http {
namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {

using Clock = std::chrono::steady_clock;

// A refused body this small is read and dropped, so the client reads the
// refusal on a connection that stays open; a larger one ends the connection
// after the refusal, and what it still sends is discarded for a short while
// so the refusal is not lost to a reset.
constexpr std::size_t k_small_refused_body = 64 * 1024;
constexpr std::chrono::seconds k_drain_time{5};

bool is_normal_close(beast::error_code error) {
    return error == beast_http::error::end_of_stream || error == beast::error::timeout ||
           error == asio::error::connection_reset || error == asio::error::operation_aborted ||
           error == asio::error::eof;
}

} // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, Lanes lanes, const Router& router,
                         const config::Limits& limits, std::shared_ptr<BodyBudget> bodies)
    : m_stream(std::move(socket)), m_lanes(lanes), m_router(router), m_limits(limits),
      m_bodies(std::move(bodies)) {
    boost::system::error_code error;
    auto remote = m_stream.socket().remote_endpoint(error);
    m_context.client_address = error ? "" : remote.address().to_string();
}

void HttpSession::start() {
    asio::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->read_head(); });
}

void HttpSession::read_head() {
    m_parser.emplace();
    m_parser->body_limit(m_limits.max_body_bytes);
    // A client that connects and says nothing (or dribbles its head) would
    // hold a descriptor for ever; it gets this long for a whole head.
    m_stream.expires_after(m_limits.head_timeout);
    beast_http::async_read_header(
        m_stream, m_buffer, *m_parser,
        [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->on_head(error);
        });
}

void HttpSession::on_head(beast::error_code error) {
    if (is_normal_close(error)) {
        close();
        return;
    }
    if (error) {
        // Malformed or oversized heads get a plain refusal, never a crash.
        auto status = error == beast_http::error::header_limit
                          ? Status::request_header_fields_too_large
                          : Status::bad_request;
        refuse(json_response(Request{}, status, R"({"message":"Malformed request"})"));
        return;
    }
    auto& head = m_parser->get();
    if (const auto* upgrade = m_router.upgrade_for(head)) {
        m_stream.expires_never();
        (*upgrade)(m_stream.release_socket(), m_parser->release());
        return;
    }
    auto length = m_parser->content_length();
    bool announces_body = length ? *length > 0 : m_parser->chunked();
    if (length && *length > m_limits.max_body_bytes) {
        refuse(json_response(head, Status::payload_too_large,
                             R"({"message":"The request body is too large"})"));
        return;
    }
    auto verdict = m_router.judge_head(head, announces_body);
    if (verdict.refusal) {
        if (length && *length <= k_small_refused_body) {
            refuse_after_small_body(std::move(*verdict.refusal));
        } else {
            refuse(std::move(*verdict.refusal));
        }
        return;
    }
    Reservation reservation;
    if (announces_body) {
        // A chunked body may grow to the body limit, so that much is held.
        reservation = m_bodies->reserve(length ? *length : m_limits.max_body_bytes);
        if (!reservation) {
            refuse(json_response(
                head, Status::service_unavailable,
                R"({"message":"The server is receiving too many requests; try again in a moment"})"));
            return;
        }
    }
    m_stream.expires_after(m_limits.body_timeout);
    beast_http::async_read(m_stream, m_buffer, *m_parser,
                           [self = shared_from_this(), lane = verdict.lane,
                            reservation](beast::error_code read_error, std::size_t) mutable {
                               self->on_body(read_error, lane, std::move(reservation));
                           });
}

void HttpSession::on_body(beast::error_code error, Lane lane, Reservation reservation) {
    if (is_normal_close(error)) {
        close();
        return;
    }
    if (error) {
        auto status = error == beast_http::error::body_limit ? Status::payload_too_large
                                                             : Status::bad_request;
        refuse(json_response(Request{}, status, R"({"message":"Malformed request"})"));
        return;
    }
    answer(m_parser->release(), lane, std::move(reservation));
}

void HttpSession::answer(Request request, Lane lane, Reservation reservation) {
    auto& workers = lane == Lane::Database ? m_lanes.database : m_lanes.immediate;
    auto queued_at = Clock::now();
    auto scope = std::make_shared<pool::CancelScope>();
    if (lane == Lane::Database) {
        m_answering = true;
        watch_for_hang_up(scope);
    }
    asio::post(workers, [self = shared_from_this(), request = std::move(request), lane, queued_at,
                         reservation = std::move(reservation), scope]() mutable {
        Response response;
        try {
            pool::CancelScope::Enter entered(*scope);
            // Every worker busy for longer than a connection may be waited
            // for: answer now instead of adding to the pile-up. Nobody waits
            // for the answer of a client that has gone.
            if (lane == Lane::Database &&
                (Clock::now() - queued_at > self->m_limits.pool_wait || scope->cancelled())) {
                response = waited_too_long(request);
            } else {
                response = self->m_router.route(request, self->m_context);
            }
        } catch (const std::exception& failure) {
            log::error("unhandled failure answering {} {}: {}", request.method_string(),
                       path_of(request.target()), failure.what());
            response = json_response(request, Status::internal_server_error,
                                     R"({"message":"Internal server error"})");
        }
        reservation.reset();
        asio::post(self->m_stream.get_executor(), [self, response = std::move(response)]() mutable {
            // Ends the hang-up watch; nothing else waits on the socket now.
            self->m_answering = false;
            boost::system::error_code ignored;
            self->m_stream.socket().cancel(ignored);
            self->write(std::move(response));
        });
    });
}

void HttpSession::watch_for_hang_up(std::shared_ptr<pool::CancelScope> scope) {
    m_stream.socket().async_wait(asio::ip::tcp::socket::wait_read,
                                 [self = shared_from_this(), scope](beast::error_code error) {
                                     if (error || !self->m_answering) {
                                         return; // the answer is ready
                                     }
                                     switch (self->peek_while_answering()) {
                                     case PeerState::spurious_wake_up:
                                         self->watch_for_hang_up(scope);
                                         return;
                                     case PeerState::sent_more:
                                         return;
                                     case PeerState::gone:
                                         // Cancelling opens a connection to the database: not here.
                                         asio::post(self->m_lanes.immediate,
                                                    [scope] { scope->cancel(); });
                                         return;
                                     }
                                 });
}

HttpSession::PeerState HttpSession::peek_while_answering() {
    // Readiness can be stale (data that arrived with the request itself), so
    // the peek must not block: a blocked strand would never write the answer
    // the client is waiting for.
    auto& socket = m_stream.socket();
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    char next = 0;
    beast::error_code peek_error;
    auto peeked =
        socket.receive(asio::buffer(&next, 1), asio::socket_base::message_peek, peek_error);
    socket.non_blocking(false, ignored);
    if (peek_error == asio::error::would_block) {
        return PeerState::spurious_wake_up;
    }
    // Readable while the request is handled: the client either sent its next
    // request early or went away; only the latter stops the statements.
    return peek_error || peeked == 0 ? PeerState::gone : PeerState::sent_more;
}

void HttpSession::refuse(Response response) {
    response.keep_alive(false);
    write(std::move(response));
}

void HttpSession::refuse_after_small_body(Response response) {
    m_stream.expires_after(m_limits.body_timeout);
    beast_http::async_read(m_stream, m_buffer, *m_parser,
                           [self = shared_from_this(), response = std::move(response)](
                               beast::error_code error, std::size_t) mutable {
                               if (error) {
                                   self->close();
                                   return;
                               }
                               self->write(std::move(response));
                           });
}

void HttpSession::write(Response response) {
    auto shared = std::make_shared<Response>(std::move(response));
    m_stream.expires_after(m_limits.body_timeout);
    beast_http::async_write(
        m_stream, *shared,
        [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
            if (error) {
                self->close();
                return;
            }
            if (!shared->keep_alive()) {
                self->drain_then_close();
                return;
            }
            self->read_head();
        });
}

void HttpSession::drain_then_close() {
    close();
    m_stream.expires_after(k_drain_time);
    drain_next(std::make_shared<DrainBuffer>());
}

void HttpSession::drain_next(std::shared_ptr<DrainBuffer> scratch) {
    m_stream.async_read_some(asio::buffer(*scratch), [self = shared_from_this(), scratch](
                                                         beast::error_code error, std::size_t) {
        if (!error) {
            self->drain_next(scratch);
        }
    });
}

void HttpSession::close() {
    beast::error_code ignored;
    m_stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

} // namespace gastrovia::http
