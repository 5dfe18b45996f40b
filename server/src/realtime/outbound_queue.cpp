/*
 * Bounds a socket's pending messages by count and by total bytes; m_bytes goes up on push and down
 * on pop.
 */
#include "realtime/outbound_queue.h"

namespace gastrovia::realtime {

bool OutboundQueue::push(std::shared_ptr<const std::string> message) {
    if (m_messages.size() + 1 > m_limits.max_messages ||
        m_bytes + message->size() > m_limits.max_bytes) {
        return false;
    }
    m_bytes += message->size();
    m_messages.push_back(std::move(message));
    return true;
}

void OutboundQueue::pop() {
    // The queue must not be empty; front() of an empty deque is undefined.
    m_bytes -= m_messages.front()->size();
    m_messages.pop_front();
}

} // namespace gastrovia::realtime
