#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace gastrovia::realtime {

// Messages waiting to be written to one socket. A client that reads slower
// than changes arrive would make this grow without end; past the limits the
// socket is dropped instead (the client reconnects and the app reloads).
struct OutboundLimits {
    std::size_t max_messages = 4096;
    std::size_t max_bytes = 16 * 1024 * 1024;
};

class OutboundQueue {
public:
    explicit OutboundQueue(OutboundLimits limits = {}) : m_limits(limits) {}

    // False when the message would pass a limit; the message is not queued.
    bool push(std::shared_ptr<const std::string> message);
    const std::shared_ptr<const std::string>& front() const { return m_messages.front(); }
    void pop();
    bool empty() const { return m_messages.empty(); }
    std::size_t size() const { return m_messages.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    OutboundLimits m_limits;
    std::deque<std::shared_ptr<const std::string>> m_messages;
    std::size_t m_bytes = 0;
};

} // namespace gastrovia::realtime
