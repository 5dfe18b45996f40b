/*
 * Serves one client's WebSocket on its strand. start finishes the handshake, then a read loop
 * decodes each text frame and hands it to the channel protocol, whose answers go through send into
 * the outbound queue that a single write loop drains. Change messages from the delivery thread
 * enter through deliver, which posts onto the strand before sending. After each handled message an
 * expiry timer is reset to the protocol's next token expiry. shut_down marks the socket closed and
 * drops the protocol, and later handlers check both before acting.
 */
#include "realtime/realtime_socket.h"

#include "input/bounded_json.h"
#include "jwt/jwt.h"
#include "log/log.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>

namespace gastrovia::realtime {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// Big enough for any join a client sends; a larger frame is an abuse.
constexpr std::size_t k_max_incoming_message_bytes = 1024 * 1024;

// The client heartbeats every 25 s; a peer silent for a minute is gone. The
// server's pings also keep idle connections alive through middle boxes.
constexpr auto k_idle_timeout = std::chrono::seconds(60);
constexpr auto k_handshake_timeout = std::chrono::seconds(30);

} // namespace

RealtimeSocket::RealtimeSocket(asio::ip::tcp::socket socket, OutboundLimits limits)
    : m_stream(std::move(socket)), m_expiry_timer(m_stream.get_executor()), m_outbound(limits) {}

void RealtimeSocket::start(http::Request request, ChannelProtocol::Setup setup) {
    auto shared_request = std::make_shared<http::Request>(std::move(request));
    // The setup is applied on the strand, so the protocol is built by the executor that runs every
    // later handler; the captured shared pointer keeps the socket alive until the handshake ends.
    asio::dispatch(m_stream.get_executor(),
                   [self = shared_from_this(), shared_request, setup = std::move(setup)]() mutable {
                       self->m_framing = setup.framing;
                       setup.sink = self;
                       self->m_protocol.emplace(std::move(setup));
                       // The TCP layer's own deadline is turned off because the WebSocket timeout
                       // option set next takes over handshake and idle timing, with server pings
                       // enabled by its third field.
                       beast::get_lowest_layer(self->m_stream).expires_never();
                       self->m_stream.set_option(websocket::stream_base::timeout{
                           k_handshake_timeout, k_idle_timeout, true});
                       // A larger frame makes the read fail, which shuts the socket down.
                       self->m_stream.read_message_max(k_max_incoming_message_bytes);
                       self->m_stream.text(true);
                       self->m_stream.async_accept(*shared_request,
                                                   [self, shared_request](beast::error_code error) {
                                                       if (error) {
                                                           self->shut_down();
                                                           return;
                                                       }
                                                       self->read_next();
                                                   });
                   });
}

void RealtimeSocket::read_next() {
    m_stream.async_read(m_buffer,
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) {
                                self->shut_down();
                                return;
                            }
                            self->on_message();
                            // Reading again only after on_message returns keeps one read
                            // outstanding at a time and lets the buffer be reused.
                            self->read_next();
                        });
}

void RealtimeSocket::on_message() {
    auto text = beast::buffers_to_string(m_buffer.data());
    m_buffer.consume(m_buffer.size());
    // Binary frames carry broadcasts, which this server does not relay; they
    // are ignored rather than ending the socket.
    if (!m_stream.got_text() || !m_protocol) {
        return;
    }
    // Depth is checked before parsing, so an over-nested frame never reaches the JSON decoder.
    if (json_input::nests_deeper_than(text, config::k_json_max_depth)) {
        // Its topic and ref cannot be read without parsing it, so the error
        // goes to the socket's own topic.
        PhoenixMessage refusal{
            std::nullopt,
            std::nullopt,
            "phoenix",
            "phx_error",
            {{"reason", "message nests deeper than " + std::to_string(config::k_json_max_depth) +
                            " levels"}}};
        send(std::make_shared<const std::string>(encode_message(refusal, m_framing)));
        return;
    }
    auto message = decode_message(text, m_framing);
    if (!message) {
        // An undecodable frame gets no reply and leaves the socket open.
        return;
    }
    for (const auto& answer : m_protocol->handle(*message)) {
        send(std::make_shared<const std::string>(encode_message(answer, m_framing)));
    }
    // Handling a message can change which channel token ends first, so the timer is recomputed.
    arm_expiry_timer();
}

void RealtimeSocket::deliver(std::shared_ptr<const std::string> text) {
    // Posting moves the call off the delivery thread onto the strand, where send and the write
    // loop touch the queue without a lock.
    asio::post(m_stream.get_executor(),
               [self = shared_from_this(), text = std::move(text)] { self->send(text); });
}

void RealtimeSocket::send(std::shared_ptr<const std::string> text) {
    if (m_closed) {
        return;
    }
    // A refused push means the queue limits are reached; closing the raw socket makes the
    // outstanding read and write fail, so their handlers stop.
    if (!m_outbound.push(std::move(text))) {
        log::warning("realtime: dropping a client that reads too slowly ({} messages, {} bytes "
                     "waiting)",
                     m_outbound.size(), m_outbound.bytes());
        beast::error_code ignored;
        beast::get_lowest_layer(m_stream).socket().close(ignored);
        shut_down();
        return;
    }
    // Only one async_write may be outstanding; a running write loop picks this message up when its
    // current write completes.
    if (!m_writing) {
        write_next();
    }
}

void RealtimeSocket::write_next() {
    if (m_outbound.empty() || m_closed) {
        m_writing = false;
        return;
    }
    m_writing = true;
    // The front entry stays queued until its write completes, keeping this buffer valid; it is
    // popped only in the handler.
    m_stream.async_write(asio::buffer(*m_outbound.front()),
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) {
                                 self->shut_down();
                                 return;
                             }
                             self->m_outbound.pop();
                             self->write_next();
                         });
}

void RealtimeSocket::arm_expiry_timer() {
    if (!m_protocol) {
        return;
    }
    auto expiry = m_protocol->next_expiry();
    // Cancelling ends any pending wait with an error, which its handler takes as a reason to
    // return without acting.
    m_expiry_timer.cancel();
    if (!expiry) {
        return;
    }
    auto now = jwt::unix_seconds(std::chrono::system_clock::now());
    // An expiry already past gives a zero wait, so one 5 s ago fires at once rather than with a
    // negative duration.
    m_expiry_timer.expires_after(std::chrono::seconds(std::max<std::int64_t>(*expiry - now, 0)));
    m_expiry_timer.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || !self->m_protocol) {
            return;
        }
        for (const auto& notice : self->m_protocol->expire()) {
            self->send(
                std::make_shared<const std::string>(encode_message(notice, self->m_framing)));
        }
        self->arm_expiry_timer();
    });
}

void RealtimeSocket::shut_down() {
    if (m_closed) {
        return;
    }
    // The flag lets shut_down run once however many failing handlers call it, and stops send and
    // write_next from doing more.
    m_closed = true;
    m_expiry_timer.cancel();
    // Ends the channels' feeds at once, before the last handler lets go.
    m_protocol.reset();
}

} // namespace gastrovia::realtime
