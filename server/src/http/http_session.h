#pragma once

#include "http/connection_slot.h"
#include "http/http_server.h"
#include "pool/cancel_scope.h"

#include <array>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <optional>

namespace gastrovia::http {

// One client connection: reads a request head, lets the router judge it
// before any body is read, reads the body within the shared body budget,
// lets the route's lane answer it, writes the answer, and repeats while the
// client keeps the connection alive.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, Lanes lanes, const Router& router,
                const config::Limits& limits, std::shared_ptr<BodyBudget> bodies);
    void start();

private:
    using Reservation = std::shared_ptr<BodyBudget::Reservation>;
    using DrainBuffer = std::array<char, 16 * 1024>;

    void read_head();
    void on_head(boost::beast::error_code error);
    void on_body(boost::beast::error_code error, Lane lane, Reservation reservation);
    void answer(Request request, Lane lane, Reservation reservation);
    // Stops the request's database work if the client hangs up meanwhile.
    enum class PeerState { spurious_wake_up, sent_more, gone };
    void watch_for_hang_up(std::shared_ptr<pool::CancelScope> scope);
    PeerState peek_while_answering();
    void refuse(Response response);
    void refuse_after_small_body(Response response);
    void write(Response response);
    void drain_then_close();
    void drain_next(std::shared_ptr<DrainBuffer> scratch);
    void close();

    ConnectionSlot m_slot;
    boost::beast::tcp_stream m_stream;
    boost::beast::flat_buffer m_buffer;
    std::optional<beast_http::request_parser<beast_http::string_body>> m_parser;
    Lanes m_lanes;
    const Router& m_router;
    config::Limits m_limits;
    std::shared_ptr<BodyBudget> m_bodies;
    RequestContext m_context;
    // True from handing a request to the workers until its answer is queued
    // for writing: a hang-up watch waking after that has nothing to stop.
    bool m_answering = false;
};

} // namespace gastrovia::http
