/*
 * Schedules operations by name on a component, once or repeating, and steps the engine's clock to
 * see when they run. Ticker records the game time of its calls, and other tests register lambdas
 * that record their order. A frame is a sixtieth of a second unless a test passes another length,
 * so the frame counts stand for times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;

namespace {
// WaitTime notes the game time at which it ran, and Stop cancels it from inside another named
// call.
struct Ticker : Component {
    std::vector<double> times;
    void onAttach() override {
        registerCall("WaitTime", [this] { times.push_back(engine().time().time()); });
        registerCall("Stop", [this] { cancelInvoke("WaitTime"); });
    }
};

struct NamedCallTest : EngineFixture {
    // The base fixture is built before this member, so the scene already exists here.
    Ticker& ticker = scene->create("t").addComponent<Ticker>();
};
}  // namespace

TEST_F(NamedCallTest, DelayedCallRunsOnceWhenDue) {
    ticker.invoke("WaitTime", 0.5f);
    EXPECT_TRUE(ticker.isInvoking("WaitTime"));
    // 29 frames are 0.483 s, just short of the delay. The next 31 reach 1 s, long enough for a
    // wrong second run to show.
    frames(29);
    EXPECT_TRUE(ticker.times.empty());
    frames(31);
    ASSERT_EQ(ticker.times.size(), 1u);
    EXPECT_NEAR(ticker.times[0], 0.5, 1e-6);
    EXPECT_FALSE(ticker.isInvoking("WaitTime"));
}

TEST_F(NamedCallTest, RepeatingCallHasAFirstDelayThenAPeriod) {
    ticker.invokeRepeating("WaitTime", 0.1f, 1.0f);
    // The calls fall due at 0.1, 1.1, 2.1 and 3.1 s, so four fit into the time.
    frames(60 * 3 + 10);  // 3.17 s
    ASSERT_EQ(ticker.times.size(), 4u);
    EXPECT_NEAR(ticker.times[0], 0.1, 1e-3);
    EXPECT_NEAR(ticker.times[3], 3.1, 1e-3);
}

TEST_F(NamedCallTest, CancelByNameFromInsideAndOutside) {
    ticker.invokeRepeating("WaitTime", 0, 0.25f);
    ticker.invoke("Stop", 0.6f);  // cancels after the calls at 0, 0.25 and 0.5
    frames(120);
    EXPECT_EQ(ticker.times.size(), 3u);

    ticker.invoke("WaitTime", 0.1f);
    // Without a name it cancels all that is pending; 20 frames are 0.33 s, well past the 0.1 s
    // delay.
    ticker.cancelInvoke();
    frames(20);
    EXPECT_EQ(ticker.times.size(), 3u);
}

TEST_F(NamedCallTest, BigFramesRunEveryDueCallInTimeOrder) {
    std::vector<std::string> order;
    ticker.registerCall("a", [&] { order.push_back("a"); });
    ticker.registerCall("b", [&] { order.push_back("b"); });
    ticker.invokeRepeating("a", 0.3f, 0.3f);  // 0.3 0.6 0.9
    ticker.invoke("b", 0.5f);
    // One frame of a whole second makes four calls due at once. They have to be merged by due
    // time: finishing the repeats of a first would give a, a, a, b.
    frames(1, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "a"}));
}

TEST_F(NamedCallTest, ACallForAnyFrameAsksForNoneButRunsEveryTimeItFellDue) {
    frames(1);  // the ticker starts
    ticker.invokeRepeating("WaitTime", 0.1f, 1.0f, CallTiming::AnyFrame);
    ticker.registerCall("due", [] {});
    ticker.invoke("due", 2.5f);
    EXPECT_NEAR(engine.timeToNextEvent(), 2.5, 1e-6) << "only the call on time counts";
    frames(1, 2.5f);
    ASSERT_EQ(ticker.times.size(), 3u) << "due at 0.1, 1.1 and 2.1";
    // A late call reads the time of the frame it runs in, one normal frame plus 2.5 s, and not the
    // 2.1 s at which it was due.
    EXPECT_NEAR(ticker.times[2], kFrame + 2.5, 1e-6);
    EXPECT_TRUE(std::isinf(engine.timeToNextEvent()));
}

TEST_F(NamedCallTest, UnknownNamesAreIgnoredAndCallsEndWithTheOwner) {
    EXPECT_FALSE(ticker.call("NoSuchOperation"));
    ticker.invoke("NoSuchOperation", 0);
    frames(1);  // must not crash

    ticker.invokeRepeating("WaitTime", 0, 0.1f);
    scene->destroy(ticker.gameObject());
    frames(1);
    EXPECT_EQ(scene->objectCount(), 0u);
    // The ticker reference dangles from here on, so only the scene and the engine may be used.
    frames(30);  // the call would touch a freed component if it still ran
}

TEST_F(NamedCallTest, FrozenWhileTheTimeScaleIsZero) {
    ticker.invoke("WaitTime", 0.2f);
    engine.time().setTimeScale(0);
    frames(60);
    EXPECT_TRUE(ticker.times.empty());
    engine.time().setTimeScale(1);
    // 13 frames are 0.217 s, just past the delay, so the frozen second did not count towards it.
    frames(13);
    EXPECT_EQ(ticker.times.size(), 1u);
}

TEST_F(NamedCallTest, ADelayedCallRunsTheOperationRegisteredWhenItFallsDue) {
    std::vector<std::string> ran;
    ticker.registerCall("again", [&] { ran.push_back("first"); });
    ticker.invoke("again", 0.1f);
    ticker.invokeRepeating("again", 0.2f, 0.2f);
    ticker.invoke("later", 0.1f);  // registered only after it was asked for
    // A pending call keeps the name and looks the operation up when it is due, so this replacement
    // is what runs.
    ticker.registerCall("again", [&] { ran.push_back("second"); });
    ticker.registerCall("later", [&] { ran.push_back("later"); });
    // Eight more names make the registered operations grow in number while calls are pending, and
    // those must still find theirs.
    for (int i = 0; i < 8; ++i) ticker.registerCall("filler" + std::to_string(i), [] {});
    // 7 frames are 0.117 s, so the repeating call at 0.2 s is still to come and will find the
    // third operation.
    frames(7);  // 0.1 s and a little
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "later"}));
    ticker.registerCall("again", [&] { ran.push_back("third"); });
    frames(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "later", "third"}));
}
