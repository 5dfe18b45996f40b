/*
 * Gates each acquire first on the in-memory RateLimiter and only then on a database function keyed
 * by "scope:key". A database refusal hands the local token back, and give_back returns a token to
 * both buckets.
 */
#include "ratelimit/shared_rate_limiter.h"

namespace gastrovia::ratelimit {

SharedRateLimiter::SharedRateLimiter(pool::ConnectionPool& pool, std::string scope, Limit limit,
                                     Clock clock)
    : m_pool(pool), m_scope(std::move(scope)), m_limit(limit), m_local(limit, std::move(clock)) {}

bool SharedRateLimiter::try_acquire(const std::string& key) {
    if (!m_local.try_acquire(key)) {
        return false;
    }
    auto lease = m_pool.acquire();
    auto result = lease->exec("select auth.take_rate_limit_token($1, $2::int, $3::int)",
                              {m_scope + ":" + key, std::to_string(m_limit.requests),
                               std::to_string(m_limit.window.count())});
    // Reads row 0, column 0 in libpq's text form, where a true boolean is "t".
    bool admitted = std::string_view(PQgetvalue(result.get(), 0, 0)) == "t";
    if (!admitted) {
        // Spent elsewhere: the front takes only what the shared bucket took.
        m_local.give_back(key);
    }
    return admitted;
}

void SharedRateLimiter::give_back(const std::string& key) {
    m_local.give_back(key);
    auto lease = m_pool.acquire();
    lease->exec("select auth.return_rate_limit_token($1, $2::int)",
                {m_scope + ":" + key, std::to_string(m_limit.requests)});
}

} // namespace gastrovia::ratelimit
