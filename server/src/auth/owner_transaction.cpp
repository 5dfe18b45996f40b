#include "auth/owner_transaction.h"

namespace gastrovia::auth {

OwnerTransaction::OwnerTransaction(pool::ConnectionPool& pool) : m_lease(pool.acquire()) {
    m_lease->exec("begin");
}

OwnerTransaction::~OwnerTransaction() {
    if (!m_open) {
        return;
    }
    try {
        m_lease->exec("rollback");
    } catch (const db::DatabaseError&) {
        // A broken connection is dropped by the pool on return.
    }
}

void OwnerTransaction::commit() {
    m_lease->exec("commit");
    m_open = false;
}

} // namespace gastrovia::auth
