#pragma once

#include "http/http_server.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <optional>

namespace gastrovia::http {

// One client connection: reads a request, lets the router answer it on the
// worker pool, writes the answer, and repeats while the client keeps it alive.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, boost::asio::thread_pool& workers,
                const Router& router, ServerLimits limits);
    void start();

private:
    void read_next();
    void on_read(boost::beast::error_code error);
    void answer(Request request);
    void write(Response response);
    void close();

    boost::beast::tcp_stream m_stream;
    boost::beast::flat_buffer m_buffer;
    std::optional<beast_http::request_parser<beast_http::string_body>> m_parser;
    boost::asio::thread_pool& m_workers;
    const Router& m_router;
    ServerLimits m_limits;
    RequestContext m_context;
};

} // namespace gastrovia::http
