#include "db/listen_loop.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using namespace std::chrono_literals;

// Nothing listens on port 1 of the loopback, so every attempt is refused
// at once.
constexpr const char* k_refusing_database = "host=127.0.0.1 port=1 connect_timeout=1";

// A loop that cannot reach its database keeps the rest of the program going,
// tells its listener, and stops at once even in the middle of a long pause:
// were the pause waited out, this test would never end.
TEST(DbListenLoop, AnUnreachableDatabaseIsReportedAndStopCutsTheReconnectPauseShort) {
    std::atomic<int> lost = 0;
    std::atomic<int> listening = 0;
    db::ListenHooks hooks;
    hooks.listening = [&](db::Connection&, db::Listening) { ++listening; };
    hooks.lost = [&] { ++lost; };
    db::ListenLoop loop(k_refusing_database, "nobody", "test loop", hooks, {1h, 1h});
    loop.start();
    EXPECT_GE(lost, 1);
    loop.stop();
    EXPECT_EQ(listening, 0);
}

} // namespace
