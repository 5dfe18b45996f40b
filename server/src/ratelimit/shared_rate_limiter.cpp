#include "ratelimit/shared_rate_limiter.h"

namespace gastrovia::ratelimit {

SharedRateLimiter::SharedRateLimiter(pool::ConnectionPool& pool, std::string scope, Limit limit)
    : m_pool(pool), m_scope(std::move(scope)), m_limit(limit) {}

bool SharedRateLimiter::try_acquire(const std::string& key) {
    auto lease = m_pool.acquire();
    auto result = lease->exec("select auth.take_rate_limit_token($1, $2::int, $3::int)",
                              {m_scope + ":" + key, std::to_string(m_limit.requests),
                               std::to_string(m_limit.window.count())});
    return std::string_view(PQgetvalue(result.get(), 0, 0)) == "t";
}

void SharedRateLimiter::give_back(const std::string& key) {
    auto lease = m_pool.acquire();
    lease->exec("select auth.return_rate_limit_token($1, $2::int)",
                {m_scope + ":" + key, std::to_string(m_limit.requests)});
}

} // namespace gastrovia::ratelimit
