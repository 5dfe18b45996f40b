#include "pool/connection_pool.h"

namespace gastrovia::pool {

Lease::Lease(ConnectionPool& pool, std::unique_ptr<db::Connection> connection)
    : m_pool(&pool), m_connection(std::move(connection)) {
    cancel_with(CancelScope::current());
}

Lease::Lease(Lease&& other) noexcept
    : m_pool(other.m_pool), m_connection(std::move(other.m_connection)), m_scope(other.m_scope),
      m_cancel_key(other.m_cancel_key) {
    other.m_scope = nullptr;
}

Lease::~Lease() {
    if (m_scope) {
        m_scope->forget(m_cancel_key);
    }
    if (m_connection) {
        m_pool->give_back(std::move(m_connection));
    }
}

void Lease::cancel_with(CancelScope* scope) {
    if (!scope) {
        return;
    }
    std::shared_ptr<PGcancel> handle(PQgetCancel(m_connection->native()), PQfreeCancel);
    if (!handle) {
        return;
    }
    m_scope = scope;
    m_cancel_key = scope->on_cancel([handle] {
        char reason[256];
        PQcancel(handle.get(), reason, sizeof reason);
    });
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
    while (!m_idle.empty()) {
        auto connection = std::move(m_idle.back());
        m_idle.pop_back();
        if (connection->survived_idle()) {
            return Lease(*this, std::move(connection));
        }
        --m_open;
    }
    // Reserve the slot, then connect outside the lock: connecting takes a
    // round trip and must not hold up threads returning connections.
    ++m_open;
    lock.unlock();
    try {
        auto connection = std::make_unique<db::Connection>(m_conninfo);
        connection->exec("set statement_timeout = " +
                         std::to_string(m_options.statement_timeout.count()));
        return Lease(*this, std::move(connection));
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
