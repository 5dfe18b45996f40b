#include "pool/connection_pool.h"

namespace gastrovia::pool {

Lease::Lease(ConnectionPool& pool, std::unique_ptr<db::Connection> connection)
    : m_pool(&pool), m_connection(std::move(connection)) {}

Lease::Lease(Lease&& other) noexcept
    : m_pool(other.m_pool), m_connection(std::move(other.m_connection)) {}

Lease::~Lease() {
    if (m_connection) {
        m_pool->give_back(std::move(m_connection));
    }
}

ConnectionPool::ConnectionPool(std::string conninfo, PoolOptions options)
    : m_conninfo(std::move(conninfo)), m_options(options) {}

Lease ConnectionPool::acquire() {
    std::unique_lock lock(m_mutex);
    bool available = m_freed.wait_for(lock, m_options.acquire_timeout, [this] {
        return !m_idle.empty() || m_open < m_options.size;
    });
    if (!available) {
        throw PoolTimeout();
    }
    if (!m_idle.empty()) {
        auto connection = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // Reserve the slot, then connect outside the lock: connecting takes a
    // round trip and must not hold up threads returning connections.
    ++m_open;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<db::Connection>(m_conninfo));
    } catch (...) {
        lock.lock();
        --m_open;
        m_freed.notify_one();
        throw;
    }
}

std::size_t ConnectionPool::open_connections() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

void ConnectionPool::give_back(std::unique_ptr<db::Connection> connection) {
    // A connection still inside a transaction (a caller gave up half-way) or
    // cut off from the server must never serve another request.
    bool reusable =
        !connection->is_broken() && PQtransactionStatus(connection->native()) == PQTRANS_IDLE;
    if (!reusable) {
        connection.reset();
    }
    std::lock_guard lock(m_mutex);
    if (reusable) {
        m_idle.push_back(std::move(connection));
    } else {
        --m_open;
    }
    m_freed.notify_one();
}

} // namespace gastrovia::pool
