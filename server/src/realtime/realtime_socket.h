#pragma once

#include "http/connection_slot.h"
#include "http/message.h"
#include "realtime/channel_protocol.h"
#include "realtime/outbound_queue.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <memory>
#include <optional>

namespace gastrovia::realtime {

// One client's WebSocket: reads channel messages and answers them through
// the channel protocol, writes change messages handed over by the delivery
// thread, and ends channels whose token runs out. Everything runs on the
// socket's strand.
class RealtimeSocket : public ChangeSink, public std::enable_shared_from_this<RealtimeSocket> {
public:
    // The socket must already be on a strand of its own.
    RealtimeSocket(boost::asio::ip::tcp::socket socket, OutboundLimits limits);

    // Completes the WebSocket handshake for the request and starts serving.
    // `setup` lacks only the sink, which is this socket.
    void start(http::Request request, ChannelProtocol::Setup setup);

    void deliver(std::shared_ptr<const std::string> text) override;

private:
    void read_next();
    void on_message();
    void send(std::shared_ptr<const std::string> text);
    void write_next();
    void arm_expiry_timer();
    void shut_down();

    http::ConnectionSlot m_slot;
    boost::beast::websocket::stream<boost::beast::tcp_stream> m_stream;
    boost::beast::flat_buffer m_buffer;
    boost::asio::steady_timer m_expiry_timer;
    OutboundQueue m_outbound;
    bool m_writing = false;
    bool m_closed = false;
    Framing m_framing = Framing::ArrayV2;
    std::optional<ChannelProtocol> m_protocol;
};

} // namespace gastrovia::realtime
