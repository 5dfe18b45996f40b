#pragma once

#include "db/connection.h"
#include "pool/cancel_scope.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace gastrovia::pool {

struct PoolOptions {
    std::size_t size = 10;
    std::chrono::milliseconds acquire_timeout{10'000};
    // How long one statement may run: every connection starts with the
    // longer one, and request transactions set theirs by role.
    std::chrono::milliseconds anon_statement_timeout{3'000};
    std::chrono::milliseconds statement_timeout{8'000};
};

// No connection came free within the pool's time-out: the database is
// overloaded or requests hold their connections too long.
class PoolTimeout : public std::runtime_error {
public:
    PoolTimeout() : std::runtime_error("Timed out acquiring connection from connection pool.") {}
};

class ConnectionPool;

// A connection borrowed from the pool; it goes back when the lease ends.
class Lease {
public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    ~Lease();

    db::Connection& connection() { return *m_connection; }
    db::Connection* operator->() { return m_connection.get(); }

private:
    friend class ConnectionPool;
    Lease(ConnectionPool& pool, std::unique_ptr<db::Connection> connection);
    void cancel_with(CancelScope* scope);

    ConnectionPool* m_pool;
    std::unique_ptr<db::Connection> m_connection;
    // The request scope that may cancel this connection's statements.
    CancelScope* m_scope = nullptr;
    std::uint64_t m_cancel_key = 0;
};

// A bounded set of database connections shared by all request threads.
// Connections are opened when first needed; a caller waits for a free one up
// to the time-out; a connection that broke or was left inside a transaction is
// closed on return and replaced by a fresh one on the next demand.
class ConnectionPool {
public:
    ConnectionPool(std::string conninfo, PoolOptions options = {});

    // Throws PoolTimeout, or db::DatabaseError when a new connection fails.
    Lease acquire();

    std::size_t open_connections() const;
    const PoolOptions& options() const { return m_options; }

private:
    friend class Lease;
    void give_back(std::unique_ptr<db::Connection> connection);

    const std::string m_conninfo;
    const PoolOptions m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    std::vector<std::unique_ptr<db::Connection>> m_idle;
    std::size_t m_open = 0;
};

} // namespace gastrovia::pool
