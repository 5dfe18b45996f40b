#pragma once

#include "pool/connection_pool.h"
#include "ratelimit/rate_limiter.h"

#include <string>

namespace gastrovia::ratelimit {

// A token bucket per key like RateLimiter, kept in the database
// (auth.rate_limits) so every server on one database counts against the same
// limit. `scope` keeps the keys of different limits apart.
//
// The same bucket kept in memory stands in front: it never holds fewer tokens
// than the shared one, so what it refuses the database would refuse too, and
// a flood from one address stops here instead of taking the connections the
// terminals' orders need.
class SharedRateLimiter {
public:
    SharedRateLimiter(pool::ConnectionPool& pool, std::string scope, Limit limit,
                      Clock clock = &std::chrono::steady_clock::now);

    // Takes one token for the key; false when the key has none left.
    bool try_acquire(const std::string& key);
    // Gives back a token taken for an attempt that does not count.
    void give_back(const std::string& key);

private:
    pool::ConnectionPool& m_pool;
    const std::string m_scope;
    const Limit m_limit;
    RateLimiter m_local;
};

} // namespace gastrovia::ratelimit
