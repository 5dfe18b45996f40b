/*
 * Checks CancelScope. Enter makes a scope current only while the Enter object lives, and cancel
 * runs the callbacks still registered at that moment. A callback forgotten before cancel never
 * runs, forgetting one after cancel has no further effect, and cancelled stays true.
 */
#include "pool/cancel_scope.h"

#include <gtest/gtest.h>

namespace {

using gastrovia::pool::CancelScope;

TEST(CancelScope, CancelsWhatIsRegisteredWhileEnteredAndNothingForgotten) {
    EXPECT_EQ(CancelScope::current(), nullptr);
    CancelScope scope;
    int stopped = 0;
    {
        CancelScope::Enter entered(scope);
        ASSERT_EQ(CancelScope::current(), &scope);
        auto running = CancelScope::current()->on_cancel([&] { stopped += 1; });
        auto finished = CancelScope::current()->on_cancel([&] { stopped += 10; });
        scope.forget(finished);
        // Only the running callback is still registered, so stopped ends at 1 rather than 11.
        scope.cancel();
        scope.forget(running);
    }
    EXPECT_EQ(CancelScope::current(), nullptr);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(scope.cancelled());
}

} // namespace
