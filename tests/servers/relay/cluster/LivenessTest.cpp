/*
 * Drives the liveness tracker with hand-made times counted from one start point, so no test
 * sleeps. Heartbeats and expectations go in, and sweep and alive are then asked at later moments.
 */
#include "servers/relay/cluster/Liveness.hpp"

#include <gtest/gtest.h>

namespace relay::cluster {
namespace {

using std::chrono::milliseconds;

TEST(LivenessTest, ANodeFallsSilentOnceAndStaysDead) {
    const auto t0 = Liveness::Clock::now();
    Liveness live(milliseconds(1000), t0);
    live.heard("a", t0);
    live.heard("b", t0);
    live.heard("a", t0 + milliseconds(900));
    // At 1000 ms b has been silent for exactly the limit, which is not yet too long. At 1500 ms it
    // is over, while a, heard at 900, has only 600 ms of silence.
    EXPECT_TRUE(live.sweep(t0 + milliseconds(1000)).empty());
    EXPECT_EQ(live.sweep(t0 + milliseconds(1500)), std::vector<std::string>{"b"});
    EXPECT_TRUE(live.sweep(t0 + milliseconds(1600)).empty());  // told once
    live.heard("b", t0 + milliseconds(1700));                  // a late heartbeat
    EXPECT_FALSE(live.alive("b", t0 + milliseconds(1700)));
    EXPECT_TRUE(live.alive("a", t0 + milliseconds(1700)));
}

TEST(LivenessTest, ANodeNeverHeardIsAliveOnlyWhileThisOneIsNewOrWhileExpected) {
    const auto t0 = Liveness::Clock::now();
    Liveness live(milliseconds(1000), t0);
    EXPECT_TRUE(live.alive("x", t0 + milliseconds(500)));
    EXPECT_FALSE(live.alive("x", t0 + milliseconds(1500)));
    // Expected from a room's entry: given its time to be heard, then declared dead.
    live.expect("y", t0 + milliseconds(1500));
    EXPECT_TRUE(live.alive("y", t0 + milliseconds(2000)));
    // The count for y runs from the expect call: 2600 - 1500 = 1100 ms. Asking about x earlier did
    // not enter it, so sweep names y alone.
    EXPECT_EQ(live.sweep(t0 + milliseconds(2600)), std::vector<std::string>{"y"});
}

}  // namespace
}  // namespace relay::cluster
