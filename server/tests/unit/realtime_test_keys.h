#pragma once

#include "realtime/caller_identity.h"

namespace gastrovia::realtime::test {

// Keys and a fixed clock for the tests that mint and check tokens.
inline const identity::Keys k_keys{"sb_publishable_test", "sb_secret_test",
                                   "a-test-secret-that-is-long-enough-0001"};
inline const auto k_now = SystemClock::time_point(std::chrono::seconds(1'700'000'000));

} // namespace gastrovia::realtime::test
