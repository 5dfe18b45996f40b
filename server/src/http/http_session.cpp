#include "http/http_session.h"

#include "log/log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace gastrovia::http {
namespace asio = boost::asio;
namespace beast = boost::beast;

HttpSession::HttpSession(asio::ip::tcp::socket socket, asio::thread_pool& workers,
                         const Router& router, ServerLimits limits)
    : m_stream(std::move(socket)), m_workers(workers), m_router(router), m_limits(limits) {
    boost::system::error_code error;
    auto remote = m_stream.socket().remote_endpoint(error);
    m_context.client_address = error ? "" : remote.address().to_string();
}

void HttpSession::start() {
    asio::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->read_next(); });
}

void HttpSession::read_next() {
    m_parser.emplace();
    m_parser->body_limit(m_limits.max_body_bytes);
    m_stream.expires_after(m_limits.idle_timeout);
    beast_http::async_read(m_stream, m_buffer, *m_parser,
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                               self->on_read(error);
                           });
}

void HttpSession::on_read(beast::error_code error) {
    if (error == beast_http::error::end_of_stream || error == beast::error::timeout ||
        error == asio::error::connection_reset || error == asio::error::operation_aborted) {
        close();
        return;
    }
    if (error) {
        // Malformed or oversized requests get a plain refusal, never a crash.
        Request blank;
        auto status = error == beast_http::error::body_limit ? Status::payload_too_large
                                                             : Status::bad_request;
        auto response = json_response(blank, status, R"({"message":"Malformed request"})");
        response.keep_alive(false);
        write(std::move(response));
        return;
    }
    Request request = m_parser->release();
    if (const auto* upgrade = m_router.upgrade_for(request)) {
        m_stream.expires_never();
        (*upgrade)(m_stream.release_socket(), std::move(request));
        return;
    }
    answer(std::move(request));
}

void HttpSession::answer(Request request) {
    asio::post(m_workers, [self = shared_from_this(), request = std::move(request)]() mutable {
        Response response;
        try {
            response = self->m_router.route(request, self->m_context);
        } catch (const std::exception& failure) {
            log::error("unhandled failure answering {} {}: {}", request.method_string(),
                       path_of(request.target()), failure.what());
            response = json_response(request, Status::internal_server_error,
                                     R"({"message":"Internal server error"})");
        }
        asio::post(self->m_stream.get_executor(), [self, response = std::move(response)]() mutable {
            self->write(std::move(response));
        });
    });
}

void HttpSession::write(Response response) {
    auto shared = std::make_shared<Response>(std::move(response));
    m_stream.expires_after(m_limits.idle_timeout);
    beast_http::async_write(
        m_stream, *shared,
        [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
            if (error || !shared->keep_alive()) {
                self->close();
                return;
            }
            self->read_next();
        });
}

void HttpSession::close() {
    beast::error_code ignored;
    m_stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

} // namespace gastrovia::http
