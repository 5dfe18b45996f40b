#pragma once

#include "http/message.h"
#include "pool/connection_pool.h"
#include "realtime/caller_identity.h"
#include "realtime/change_fan_out.h"
#include "realtime/change_listener.h"
#include "realtime/outbound_queue.h"
#include "realtime/subscription_registry.h"
#include "realtime/table_shapes.h"
#include "realtime/visibility_check.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <string>

namespace gastrovia::realtime {

// The change feed at /realtime/v1/websocket: accepts sockets, and streams
// the publication's row changes to their channels.
class RealtimeService {
public:
    RealtimeService(std::string conninfo, identity::Keys keys, OutboundLimits limits = {});

    // Installs the capture machinery and starts the listener (see
    // ChangeListener::start).
    void start();

    // Takes over an upgrade request: checks the apikey and the protocol
    // version, then completes the WebSocket handshake (or refuses over HTTP).
    void accept(boost::asio::ip::tcp::socket socket, http::Request request);

    std::size_t fed_channels() const { return m_registry->size(); }

private:
    identity::Keys m_keys;
    OutboundLimits m_limits;
    std::shared_ptr<SubscriptionRegistry> m_registry = std::make_shared<SubscriptionRegistry>();
    std::shared_ptr<PublishedTables> m_tables = std::make_shared<PublishedTables>();
    pool::ConnectionPool m_check_pool;
    VisibilityCheck m_check;
    ChangeFanOut m_fan_out;
    std::atomic<std::uint64_t> m_next_socket_id = 1;
    // Last: its thread uses the members above and stops before they go.
    ChangeListener m_listener;
};

} // namespace gastrovia::realtime
