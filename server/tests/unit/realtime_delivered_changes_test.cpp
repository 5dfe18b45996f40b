/*
 * Tests for DeliveredChanges, which tracks which change ids a realtime subscriber has already been
 * handed. start_after sets the starting point of the feed, add records each id handed over, and
 * contains tells whether an id counts as handed over. replay_from gives the point a replay resumes
 * from.
 */
#include "realtime/change_listener.h"

#include <gtest/gtest.h>

namespace {

using gastrovia::realtime::DeliveredChanges;

TEST(DeliveredChanges, ReplaysFromTheFeedsStartAndSkipsOnlyWhatWasHandedOver) {
    DeliveredChanges delivered;
    // Ids up to and including the start count as handed over, so 100 is contained but 101 is not.
    delivered.start_after(100);
    EXPECT_TRUE(delivered.contains(100));
    EXPECT_FALSE(delivered.contains(101));
    // 103 committed before 102: 102 must still be replayed.
    delivered.add(101);
    delivered.add(103);
    // Because 102 was never added, 103 arriving early does not move replay_from past 101.
    EXPECT_EQ(delivered.replay_from(), 101);
    EXPECT_TRUE(delivered.contains(101));
    EXPECT_FALSE(delivered.contains(102));
    EXPECT_TRUE(delivered.contains(103));
    EXPECT_FALSE(delivered.contains(104));
}

TEST(DeliveredChanges, RemembersABoundedNumberOfIds) {
    DeliveredChanges delivered;
    delivered.start_after(0);
    for (std::int64_t id = 1; id <= 20'000; ++id) {
        delivered.add(id);
    }
    // After 20,000 adds, replay_from must be above 10,000, yet contains(5) still holds: ids below
    // the replay point count as handed over even when they are not stored one by one.
    EXPECT_GT(delivered.replay_from(), 10'000);
    EXPECT_TRUE(delivered.contains(5));
    EXPECT_TRUE(delivered.contains(20'000));
    EXPECT_FALSE(delivered.contains(20'001));
}

} // namespace
