#pragma once

#include "realtime/caller_identity.h"
#include "realtime/change_binding.h"
#include "realtime/phoenix_message.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace gastrovia::realtime {

// Where a channel's change messages go: its socket. Called from the delivery
// thread; the socket queues the text and sends it on its own strand.
class ChangeSink {
public:
    virtual ~ChangeSink() = default;
    virtual void deliver(std::shared_ptr<const std::string> text) = 0;
};

// One joined channel that wants row changes, frozen: a token refresh puts a
// new one in its place rather than changing this one under a reader.
struct ChannelSubscription {
    std::weak_ptr<ChangeSink> sink;
    std::string topic;
    Framing framing = Framing::ArrayV2;
    std::vector<ChangeBinding> bindings;
    Caller caller;
};

// Every channel currently fed with changes, keyed by socket and topic. The
// delivery thread takes a snapshot per batch and works outside the lock.
class SubscriptionRegistry {
public:
    using Key = std::pair<std::uint64_t, std::string>; // socket id, topic

    void put(const Key& key, std::shared_ptr<const ChannelSubscription> subscription);
    void remove(const Key& key);
    void remove_socket(std::uint64_t socket_id);

    std::vector<std::shared_ptr<const ChannelSubscription>> snapshot() const;
    std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::map<Key, std::shared_ptr<const ChannelSubscription>> m_subscriptions;
};

} // namespace gastrovia::realtime
