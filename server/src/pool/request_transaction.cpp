#include "pool/request_transaction.h"

#include "pool/pipeline.h"

namespace gastrovia::pool {
namespace {

// `request.jwt.claim.*` serve older policies that read single claims.
constexpr const char* k_set_request_settings =
    "select set_config('role', $1, true), set_config('request.jwt.claims', $2, true),"
    " set_config('request.jwt.claim.sub', $3, true),"
    " set_config('request.jwt.claim.role', $1, true),"
    " set_config('statement_timeout', $4, true)";

// Callers without a session get less time, as on the hosted platform: they
// are the ones nobody can be asked about.
std::chrono::milliseconds timeout_for(const PoolOptions& options, RequestRole role) {
    return role == RequestRole::Anon ? options.anon_statement_timeout : options.statement_timeout;
}

} // namespace

RequestTransaction::RequestTransaction(ConnectionPool& pool, RequestIdentity identity,
                                       Access access)
    : m_lease(pool.acquire()), m_options(pool.options()), m_identity(std::move(identity)),
      m_access(access) {}

RequestTransaction::~RequestTransaction() {
    if (m_open) {
        try {
            rollback();
        } catch (const db::DatabaseError&) {
            // The pool drops a connection that is still inside a transaction.
        }
    }
}

db::Result RequestTransaction::run(const std::string& sql,
                                   const std::vector<db::Parameter>& parameters,
                                   AfterStatement after) {
    std::vector<Statement> statements;
    if (!m_started) {
        statements.push_back({m_access == Access::ReadOnly ? "begin read only" : "begin", {}});
        statements.push_back({k_set_request_settings,
                              {std::string(role_name(m_identity.role)), m_identity.claims.dump(),
                               m_identity.claim_text("sub"),
                               std::to_string(timeout_for(m_options, m_identity.role).count())}});
        m_started = true;
        m_open = true;
    }
    statements.push_back({sql, parameters});
    if (after == AfterStatement::Commit) {
        statements.push_back({"commit", {}});
    }
    auto results = run_pipeline(m_lease.connection(), statements);
    if (after == AfterStatement::Commit) {
        m_open = false;
        results.pop_back();
    }
    return std::move(results.back());
}

void RequestTransaction::commit() {
    if (!m_open) {
        return;
    }
    m_open = false;
    m_lease->exec("commit");
}

void RequestTransaction::rollback() {
    if (!m_open) {
        return;
    }
    m_open = false;
    m_lease->exec("rollback");
}

} // namespace gastrovia::pool
