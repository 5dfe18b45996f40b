#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gastrovia::ratelimit {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

struct Limit {
    // Requests allowed in one window; a burst may use them all at once.
    unsigned requests = 30;
    std::chrono::seconds window{300};
};

// Counts requests per key (a client address, an e-mail address) as a token
// bucket: each key holds up to `requests` tokens and earns them back evenly
// over the window, so a steady client is never cut off by a window boundary.
// Thread-safe.
class RateLimiter {
public:
    explicit RateLimiter(Limit limit, Clock clock = &std::chrono::steady_clock::now);

    // Takes one token for the key; false when the key has none left.
    bool try_acquire(const std::string& key);
    // Gives back a token taken for an attempt that does not count.
    void give_back(const std::string& key);

    std::size_t tracked_keys() const;

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point updated;
    };
    void refill(Bucket& bucket, std::chrono::steady_clock::time_point now) const;
    void forget_full_buckets(std::chrono::steady_clock::time_point now);

    const Limit m_limit;
    const Clock m_clock;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

} // namespace gastrovia::ratelimit
