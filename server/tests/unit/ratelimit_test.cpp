#include "ratelimit/rate_limiter.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::ratelimit;
using namespace std::chrono_literals;

// A clock the test moves by hand.
struct ManualClock {
    std::chrono::steady_clock::time_point now{};
    Clock clock() {
        return [this] { return now; };
    }
};

TEST(RateLimiter, AllowsABurstUpToTheLimitThenRefuses) {
    ManualClock time;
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
    time.now += 99s; // a third of the window earns one request, not yet
    EXPECT_FALSE(limiter.try_acquire("a"));
    time.now += 1s;
    EXPECT_TRUE(limiter.try_acquire("a"));
    EXPECT_FALSE(limiter.try_acquire("a"));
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

} // namespace
