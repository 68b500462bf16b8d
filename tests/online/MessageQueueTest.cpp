/*
 * Checks that a queue filled by one thread and drained by another loses, repeats and reorders
 * nothing. It also checks that popping an empty or cleared queue gives an empty result and that a
 * cleared queue can be used again. The test's own thread is the only one that takes texts, so an
 * answer of not empty still holds when it pops.
 */
#include "online/MessageQueue.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using game::MessageQueue;

TEST(MessageQueueTest, TextsFromTheReceivingThreadAreTakenOnceEachInTheOrderTheyCame) {
    constexpr int kTexts = 5000;
    MessageQueue queue;
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.pop());
    std::thread receiver([&] {
        for (int i = 0; i < kTexts; ++i) queue.push(std::to_string(i));
    });
    std::vector<std::string> taken;
    // A lost text would otherwise keep the loop waiting for ever; after 10 s the size check fails
    // instead.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (taken.size() < kTexts && std::chrono::steady_clock::now() < giveUp) {
        if (queue.empty()) {
            std::this_thread::yield();
            continue;
        }
        std::optional<std::string> text = queue.pop();  // not empty: there is one to take
        ASSERT_TRUE(text);
        taken.push_back(*text);
    }
    receiver.join();
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kTexts));
    for (int i = 0; i < kTexts; ++i)
        ASSERT_EQ(taken[static_cast<std::size_t>(i)], std::to_string(i));
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.pop());
}

TEST(MessageQueueTest, ClearingLeavesNothingToTake) {
    MessageQueue queue;
    queue.push("a");
    queue.push("b");
    EXPECT_FALSE(queue.empty());
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.pop());
    queue.push("c");
    EXPECT_EQ(queue.pop(), "c");
}
