/*
 * Tests for OutboundQueue, which is built with a limit on message count and a limit on total
 * bytes. push returns false instead of queueing a message that would pass either limit, and pop
 * gives that room back.
 */
#include "realtime/outbound_queue.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::realtime;

// Builds a payload exactly bytes characters long, so the byte totals below are easy to count.
std::shared_ptr<const std::string> text(std::size_t bytes) {
    return std::make_shared<const std::string>(bytes, 'x');
}

TEST(RealtimeOutboundQueue, RefusesTheMessageThatWouldPassEitherLimit) {
    // The pair is read as {maximum messages, maximum total bytes}, as the two checks that follow
    // show.
    OutboundQueue by_count({2, 1000});
    EXPECT_TRUE(by_count.push(text(10)));
    EXPECT_TRUE(by_count.push(text(10)));
    EXPECT_FALSE(by_count.push(text(10)));
    EXPECT_EQ(by_count.size(), 2u);

    OutboundQueue by_bytes({100, 25});
    EXPECT_TRUE(by_bytes.push(text(20)));
    // 20 + 6 = 26 passes the 25-byte limit, so it is refused; 20 + 5 = 25 lands exactly on the
    // limit and is accepted.
    EXPECT_FALSE(by_bytes.push(text(6)));
    EXPECT_TRUE(by_bytes.push(text(5)));
    EXPECT_EQ(by_bytes.bytes(), 25u);
}

TEST(RealtimeOutboundQueue, WrittenMessagesFreeTheirRoom) {
    OutboundQueue queue({1, 100});
    ASSERT_TRUE(queue.push(text(40)));
    EXPECT_EQ(queue.front()->size(), 40u);
    // Popping the only message brings both the count and the byte total back to zero, so a second
    // 40-byte push fits again.
    queue.pop();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.bytes(), 0u);
    EXPECT_TRUE(queue.push(text(40)));
}

} // namespace
