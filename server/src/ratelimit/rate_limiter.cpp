/*
 * Keeps one token bucket per key in a mutex-guarded map. try_acquire refills the key's bucket for
 * the time since its last update and then takes a token, and give_back returns one. Once the map
 * holds k_keys_before_cleanup keys, every bucket is refilled and the full ones are erased before
 * the new key is looked up.
 */
#include "ratelimit/rate_limiter.h"

#include <algorithm>

namespace gastrovia::ratelimit {
namespace {

// Past this many keys, buckets that have refilled completely are dropped:
// they hold no information a fresh bucket would not.
constexpr std::size_t k_keys_before_cleanup = 10'000;

} // namespace

RateLimiter::RateLimiter(Limit limit, Clock clock) : m_limit(limit), m_clock(std::move(clock)) {}

void RateLimiter::refill(Bucket& bucket, std::chrono::steady_clock::time_point now) const {
    // Tokens accrue linearly with elapsed time: at 30 requests per 300 s a bucket earns 0.1 token
    // per second, so a key emptied ten seconds ago has one token again; the min keeps it at most
    // `requests`.
    std::chrono::duration<double> elapsed = now - bucket.updated;
    double earned =
        elapsed.count() * m_limit.requests / std::chrono::duration<double>(m_limit.window).count();
    bucket.tokens = std::min<double>(m_limit.requests, bucket.tokens + earned);
    bucket.updated = now;
}

void RateLimiter::forget_full_buckets(std::chrono::steady_clock::time_point now) {
    for (auto entry = m_buckets.begin(); entry != m_buckets.end();) {
        refill(entry->second, now);
        entry =
            entry->second.tokens >= m_limit.requests ? m_buckets.erase(entry) : std::next(entry);
    }
}

bool RateLimiter::try_acquire(const std::string& key) {
    auto now = m_clock();
    std::lock_guard lock(m_mutex);
    if (m_buckets.size() >= k_keys_before_cleanup) {
        forget_full_buckets(now);
    }
    // A new key starts full, so its first request always passes and leaves requests − 1 tokens.
    auto [entry, created] =
        m_buckets.try_emplace(key, Bucket{static_cast<double>(m_limit.requests), now});
    auto& bucket = entry->second;
    if (!created) {
        refill(bucket, now);
    }
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::give_back(const std::string& key) {
    std::lock_guard lock(m_mutex);
    // An unknown key, for example one erased by the cleanup, gets nothing back.
    if (auto entry = m_buckets.find(key); entry != m_buckets.end()) {
        entry->second.tokens = std::min<double>(m_limit.requests, entry->second.tokens + 1);
    }
}

std::size_t RateLimiter::tracked_keys() const {
    std::lock_guard lock(m_mutex);
    return m_buckets.size();
}

} // namespace gastrovia::ratelimit
