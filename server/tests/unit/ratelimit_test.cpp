/*
 * Tests request limiting per key. RateLimiter gives each key an allowance of limit requests that
 * refills evenly over the window, reads time from an injected Clock, and drops fully refilled keys
 * once many are tracked. SharedRateLimiter asks the database through a connection pool, but
 * refuses in memory once a key has used its local allowance. ManualClock lets each test move time
 * by exact amounts.
 */
#include "ratelimit/rate_limiter.h"
#include "ratelimit/shared_rate_limiter.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::ratelimit;
using namespace std::chrono_literals;

// A clock the test moves by hand.
struct ManualClock {
    std::chrono::steady_clock::time_point now{};
    Clock clock() {
        // The lambda captures this, so the ManualClock must outlive any limiter that keeps the
        // clock.
        return [this] { return now; };
    }
};

TEST(RateLimiter, AllowsABurstUpToTheLimitThenRefuses) {
    ManualClock time;
    // Limit of 3 requests per 300 seconds for each key.
    RateLimiter limiter({3, 300s}, time.clock());
    EXPECT_TRUE(limiter.try_acquire("10.0.0.1"));
    EXPECT_TRUE(limiter.try_acquire("10.0.0.1"));
    EXPECT_TRUE(limiter.try_acquire("10.0.0.1"));
    EXPECT_FALSE(limiter.try_acquire("10.0.0.1"));
    EXPECT_FALSE(limiter.try_acquire("10.0.0.1"));
}

TEST(RateLimiter, EarnsRequestsBackEvenlyOverTheWindow) {
    ManualClock time;
    RateLimiter limiter({3, 300s}, time.clock());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(limiter.try_acquire("a"));
    }
    // 300s / 3 means one request is earned per 100s, so at 99s the earned part is still below one
    // whole request.
    time.now += 99s; // a third of the window earns one request, not yet
    EXPECT_FALSE(limiter.try_acquire("a"));
    time.now += 1s;
    EXPECT_TRUE(limiter.try_acquire("a"));
    EXPECT_FALSE(limiter.try_acquire("a"));
    // The saved allowance is capped at 3, so after a full day exactly three calls succeed and the
    // fourth fails.
    time.now += 24h; // never more than the limit saved up
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.try_acquire("a")) << i;
    }
    EXPECT_FALSE(limiter.try_acquire("a"));
}

TEST(RateLimiter, KeysAreCountedApart) {
    ManualClock time;
    RateLimiter limiter({1, 60s}, time.clock());
    EXPECT_TRUE(limiter.try_acquire("ana@example.com"));
    EXPECT_FALSE(limiter.try_acquire("ana@example.com"));
    EXPECT_TRUE(limiter.try_acquire("bia@example.com"));
    EXPECT_EQ(limiter.tracked_keys(), 2u);
}

// With 1 request per second, each of the 10000 keys uses its only token; 2s later all are full
// again, so the next acquire drops them and only newcomer stays tracked.
TEST(RateLimiter, ForgetsRefilledKeysOnceManyAreTracked) {
    ManualClock time;
    RateLimiter limiter({1, 1s}, time.clock());
    for (int i = 0; i < 10'000; ++i) {
        limiter.try_acquire("client-" + std::to_string(i));
    }
    time.now += 2s;
    EXPECT_TRUE(limiter.try_acquire("newcomer"));
    EXPECT_EQ(limiter.tracked_keys(), 1u);
}

TEST(RateLimiter, ATokenGivenBackCountsAgainButNeverBeyondTheLimit) {
    ManualClock time;
    RateLimiter limiter({2, 300s}, time.clock());
    EXPECT_TRUE(limiter.try_acquire("a"));
    EXPECT_TRUE(limiter.try_acquire("a"));
    // One of the two used tokens comes back, so one more acquire succeeds.
    limiter.give_back("a");
    EXPECT_TRUE(limiter.try_acquire("a"));
    EXPECT_FALSE(limiter.try_acquire("a"));
    // Three give_backs on an empty allowance of 2 refill it only to 2: two acquires succeed and
    // the third fails.
    limiter.give_back("a");
    limiter.give_back("a");
    limiter.give_back("a");
    EXPECT_TRUE(limiter.try_acquire("a"));
    EXPECT_TRUE(limiter.try_acquire("a"));
    EXPECT_FALSE(limiter.try_acquire("a"));
}

// The database is down here, so every call that reaches it fails: the one
// that does not fail was refused in memory without asking it.
TEST(SharedRateLimiter, AFloodFromOneAddressStopsBeforeTheDatabase) {
    ManualClock time;
    gastrovia::pool::ConnectionPool unreachable(
        "host=127.0.0.1 port=1 connect_timeout=1",
        gastrovia::pool::PoolOptions{1, std::chrono::milliseconds(100)});
    SharedRateLimiter limiter(unreachable, "sign_in", {2, 300s}, time.clock());
    // The first two calls for this address reach the database and throw, but they still use up the
    // local allowance of 2, so the next 100 calls return false without a query.
    EXPECT_ANY_THROW(limiter.try_acquire("192.0.2.7"));
    EXPECT_ANY_THROW(limiter.try_acquire("192.0.2.7"));
    for (int flood = 0; flood < 100; ++flood) {
        EXPECT_FALSE(limiter.try_acquire("192.0.2.7"));
    }
    // A different address has its own local allowance, so it reaches the database and throws.
    EXPECT_ANY_THROW(limiter.try_acquire("192.0.2.8"));
}

} // namespace
