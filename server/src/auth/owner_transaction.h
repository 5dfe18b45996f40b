#pragma once

#include "pool/connection_pool.h"

namespace gastrovia::auth {

// A transaction as the database owner, for the auth tables no request role
// may touch. Rolls back unless committed, so a refused flow leaves nothing
// behind and the connection goes back to the pool clean.
class OwnerTransaction {
public:
    explicit OwnerTransaction(pool::ConnectionPool& pool);
    ~OwnerTransaction();
    OwnerTransaction(const OwnerTransaction&) = delete;
    OwnerTransaction& operator=(const OwnerTransaction&) = delete;

    db::Connection& connection() { return m_lease.connection(); }
    void commit();

private:
    pool::Lease m_lease;
    bool m_open = true;
};

} // namespace gastrovia::auth
