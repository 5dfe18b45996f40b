/*
 * BodyBudget caps the bytes reserved across bodies that are open at once, and releasing a
 * reservation gives its bytes back. Trace with 100: 60 is taken, 41 is refused, 40 fills it to
 * 100, releasing the 60 leaves 40, and SIZE_MAX is refused.
 */
#include "http/body_budget.h"

#include <gtest/gtest.h>

namespace {

using gastrovia::http::BodyBudget;

TEST(BodyBudget, RefusesWhatDoesNotFitAndTakesBytesBackWhenABodyIsDone) {
    auto budget = std::make_shared<BodyBudget>(100);
    auto first = budget->reserve(60);
    ASSERT_TRUE(first);
    EXPECT_FALSE(budget->reserve(41));
    auto second = budget->reserve(40);
    ASSERT_TRUE(second);
    EXPECT_EQ(budget->reserved(), 100u);
    EXPECT_FALSE(budget->reserve(1));
    first.reset();
    EXPECT_EQ(budget->reserved(), 40u);
    EXPECT_TRUE(budget->reserve(60));
    EXPECT_FALSE(budget->reserve(SIZE_MAX));
}

} // namespace
