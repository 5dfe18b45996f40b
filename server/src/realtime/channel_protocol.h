#pragma once

#include "realtime/caller_identity.h"
#include "realtime/phoenix_message.h"
#include "realtime/subscription_registry.h"
#include "realtime/table_shapes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gastrovia::realtime {

// The channel side of one socket, without the socket: joins, leaves, token
// updates and heartbeats go in as messages, the answers come out as
// messages, and joined channels are entered into the subscription registry
// for the delivery thread. Used from one strand at a time.
class ChannelProtocol {
public:
    struct Setup {
        std::uint64_t socket_id = 0;
        Framing framing = Framing::ArrayV2;
        Caller socket_caller;
        identity::Keys keys;
        std::shared_ptr<SubscriptionRegistry> registry;
        std::shared_ptr<const PublishedTables> tables;
        std::weak_ptr<ChangeSink> sink;
    };

    explicit ChannelProtocol(Setup setup);
    ~ChannelProtocol();
    ChannelProtocol(const ChannelProtocol&) = delete;
    ChannelProtocol& operator=(const ChannelProtocol&) = delete;

    // Answers one client message; returns what to send back, in order.
    std::vector<PhoenixMessage> handle(const PhoenixMessage& message,
                                       SystemClock::time_point now = SystemClock::now());

    // Stops feeding channels whose token ran out and tells their clients; a
    // channel resumes when a valid `access_token` arrives.
    std::vector<PhoenixMessage> expire(SystemClock::time_point now = SystemClock::now());

    // When the earliest token of a fed channel runs out (unix seconds).
    std::optional<std::int64_t> next_expiry() const;

    std::size_t joined_channels() const { return m_channels.size(); }

private:
    struct Channel {
        std::optional<std::string> join_ref;
        std::vector<ChangeBinding> bindings;
        Caller caller;
        bool paused = false;
    };

    std::vector<PhoenixMessage> join(const PhoenixMessage& message, SystemClock::time_point now);
    std::vector<PhoenixMessage> leave(const PhoenixMessage& message);
    std::vector<PhoenixMessage> update_token(const PhoenixMessage& message,
                                             SystemClock::time_point now);
    std::vector<std::string> unusable_bindings(const std::vector<ChangeBinding>& bindings) const;
    void feed(const std::string& topic, const Channel& channel);
    void stop_feeding(const std::string& topic);
    PhoenixMessage system_message(const std::string& topic, const Channel& channel,
                                  std::string_view extension, std::string_view status,
                                  std::string text) const;

    Setup m_setup;
    std::map<std::string, Channel> m_channels;
};

// The channel name the client chose: the topic without "realtime:".
std::string channel_name(const std::string& topic);

} // namespace gastrovia::realtime
