#pragma once

#include "pool/connection_pool.h"
#include "pool/request_identity.h"

#include <string>
#include <vector>

namespace gastrovia::pool {

enum class AfterStatement { KeepOpen, Commit };
// Reads (GET and HEAD) run read-only, so a procedure that writes fails there
// instead of changing data through a request that should not.
enum class Access { ReadWrite, ReadOnly };

// One request's work on the database: a transaction that acts as the
// caller's role with the caller's JWT claims, so grants and row-level
// security decide what it may see and change. Role and claims are set with
// transaction-local settings, so nothing leaks to the next user of the
// connection. The transaction rolls back unless committed.
class RequestTransaction {
public:
    RequestTransaction(ConnectionPool& pool, RequestIdentity identity,
                       Access access = Access::ReadWrite);
    ~RequestTransaction();
    RequestTransaction(const RequestTransaction&) = delete;
    RequestTransaction& operator=(const RequestTransaction&) = delete;

    // Runs one statement with bound parameters. The first one travels with
    // the transaction's start in one round trip; AfterStatement::Commit also
    // sends the commit along. Throws db::DatabaseError.
    db::Result run(const std::string& sql, const std::vector<db::Parameter>& parameters,
                   AfterStatement after = AfterStatement::KeepOpen);

    void commit();
    void rollback();

private:
    Lease m_lease;
    PoolOptions m_options;
    RequestIdentity m_identity;
    Access m_access;
    bool m_started = false;
    bool m_open = false;
};

} // namespace gastrovia::pool
