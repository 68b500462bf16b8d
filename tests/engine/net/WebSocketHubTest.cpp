/*
 * Checks the hub that carries work from other threads to the main thread. handOver queues work
 * under an owner's address, run executes it on the calling thread, drop discards an owner's work
 * and pending tells whether some is left. Apart from that queue, liveChanged switches live, and
 * stir ends a wait early.
 */
#include "engine/net/WebSocketHub.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using engine::WebSocketHub;

namespace {
constexpr int kPieces = 2000;

// Runs the hub as the main thread does until `done` or about ten seconds have gone.
template <class Done>
void pollUntil(WebSocketHub& hub, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        hub.run();
        std::this_thread::yield();
    }
}
}  // namespace

TEST(WebSocketHubTest, WorkFromAnotherThreadRunsOnTheMainThreadOnceEachInTheOrderItCame) {
    WebSocketHub hub;
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    bool offMainThread = false;
    std::thread sender([&] {
        for (int i = 0; i < kPieces; ++i)
            hub.handOver(&hub, [&, i] {
                // |= keeps a single run on a wrong thread visible to the end.
                offMainThread |= std::this_thread::get_id() != mainThread;
                ran.push_back(i);
            });
    });
    pollUntil(hub, [&] { return ran.size() >= kPieces; });
    sender.join();
    // The sender is done, so a piece queued twice would run here at the latest and make the size
    // check fail.
    hub.run();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPieces));
    for (int i = 0; i < kPieces; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(offMainThread);
    EXPECT_FALSE(hub.pending());
}

TEST(WebSocketHubTest, WorkHandedOverByWorkWaitsForTheNextRunAndDroppedWorkNeverRuns) {
    WebSocketHub hub;
    int first = 0, second = 0, dropped = 0;
    // Just the addresses matter: they tell the two owners apart, though both values are 0.
    const int owner = 0, other = 0;
    hub.handOver(&owner, [&] {
        ++first;
        // Calls back into the hub from within run, so run must allow handOver and drop while it
        // executes work. The new piece stays pending and second is still 0 after this run.
        hub.handOver(&owner, [&] { ++second; });
        hub.drop(&other);  // the rest of the other's work goes before it can run
    });
    hub.handOver(&other, [&] { ++dropped; });
    EXPECT_TRUE(hub.pending());
    hub.run();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(hub.pending());
    hub.run();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(hub.pending());
    // Dropping takes effect at once: pending turns false without a run in between.
    hub.handOver(&owner, [&] { ++second; });
    hub.drop(&owner);
    EXPECT_FALSE(hub.pending());
    hub.run();
    EXPECT_EQ(second, 1);
}

TEST(WebSocketHubTest, AWaitWhileLiveEndsWhenAMessageComesFromAnotherThread) {
    WebSocketHub hub;
    EXPECT_FALSE(hub.live());
    hub.liveChanged(+1);
    EXPECT_TRUE(hub.live());
    std::thread receiver([&] {
        // Gives the main thread time to be inside wait when the news comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        hub.stir();
    });
    const auto begin = std::chrono::steady_clock::now();
    hub.wait(30.0);
    const auto waited = std::chrono::steady_clock::now() - begin;
    receiver.join();
    EXPECT_LT(waited, std::chrono::seconds(20));  // the news ended it, not the 30 s
    // The news was heard; the next run takes it.
    hub.run();
    hub.liveChanged(-1);
    EXPECT_FALSE(hub.live());
}
