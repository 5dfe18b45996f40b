/*
 * Guards a map from (socket id, topic) to frozen subscriptions with one mutex, so sockets can add,
 * replace and remove channels while the delivery thread copies the current set.
 */
#include "realtime/subscription_registry.h"

namespace gastrovia::realtime {

void SubscriptionRegistry::put(const Key& key,
                               std::shared_ptr<const ChannelSubscription> subscription) {
    std::lock_guard lock(m_mutex);
    // Assignment replaces any subscription already under the key.
    m_subscriptions[key] = std::move(subscription);
}

void SubscriptionRegistry::remove(const Key& key) {
    std::lock_guard lock(m_mutex);
    m_subscriptions.erase(key);
}

void SubscriptionRegistry::remove_socket(std::uint64_t socket_id) {
    std::lock_guard lock(m_mutex);
    // Keys sort by socket id then topic, and "" is the smallest topic, so this lands on the
    // socket's first entry; the loop then finds the end of its run.
    auto first = m_subscriptions.lower_bound({socket_id, ""});
    auto last = first;
    while (last != m_subscriptions.end() && last->first.first == socket_id) {
        ++last;
    }
    m_subscriptions.erase(first, last);
}

std::vector<std::shared_ptr<const ChannelSubscription>> SubscriptionRegistry::snapshot() const {
    std::lock_guard lock(m_mutex);
    // Copying the shared pointers lets callers use subscriptions after the lock is released, even
    // ones removed meanwhile.
    std::vector<std::shared_ptr<const ChannelSubscription>> all;
    all.reserve(m_subscriptions.size());
    for (const auto& [key, subscription] : m_subscriptions) {
        all.push_back(subscription);
    }
    return all;
}

std::size_t SubscriptionRegistry::size() const {
    std::lock_guard lock(m_mutex);
    return m_subscriptions.size();
}

} // namespace gastrovia::realtime
