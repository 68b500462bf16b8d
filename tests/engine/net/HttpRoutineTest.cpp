#include <gtest/gtest.h>

#include <thread>

#include "LoopbackServer.hpp"
#include "engine/core/Component.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;
using namespace nettest;

namespace {
// Fetches one page in a routine and notes where and when the routine went on.
class Fetcher : public Component {
public:
    explicit Fetcher(std::vector<std::string>& log) : log_(log) {}
    std::string url;
    HttpRequest kept;  // a request its owner keeps, awaited by reference
    std::optional<HttpResult> result;
    std::thread::id resumedOn;
    std::uint64_t resumedInFrame = 0;
    double resumedAtGameTime = -1;
    bool quitOnAnswer = false;

    void update(float) override {
        log_.push_back("update " + std::to_string(engine().time().frameCount()));
    }
    Routine fetch() {
        HttpResult r = co_await engine().http().get(url);
        answered(std::move(r));
    }
    Routine fetchKept() {
        kept = engine().http().get(url);
        HttpResult r = co_await kept;
        answered(std::move(r));
    }

private:
    void answered(HttpResult r) {
        result = std::move(r);
        resumedOn = std::this_thread::get_id();
        resumedInFrame = engine().time().frameCount();
        resumedAtGameTime = engine().time().time();
        log_.push_back("answer " + std::to_string(resumedInFrame));
        if (quitOnAnswer) engine().quit();
    }
    std::vector<std::string>& log_;
};

struct HttpRoutineTest : EngineFixture {
    LoopbackServer server;
    HttpRoutineTest() { engine.setHttp(makeCurlHttp({})); }
    // The client's kept-alive connections close before the server stops, which would
    // otherwise wait for them.
    ~HttpRoutineTest() override { engine.setHttp(nullptr); }

    Fetcher& fetcher(const std::string& path) {
        auto& f = scene->create("fetcher").addComponent<Fetcher>(log);
        f.url = server.url(path);
        return f;
    }
};
}  // namespace

TEST_F(HttpRoutineTest, TheRoutineResumesOnTheMainThreadInTheNetworkPhase) {
    Fetcher& f = fetcher("/page");
    frames(1);
    f.startRoutine(f.fetch());
    framesUntil([&] { return f.result.has_value(); });
    ASSERT_TRUE(f.result);
    EXPECT_TRUE(f.result->ok) << f.result->error;
    EXPECT_EQ(f.result->body, "the page");
    EXPECT_EQ(f.resumedOn, std::this_thread::get_id());
    // Before the updates of the frame in which the answer came.
    const std::string frame = std::to_string(f.resumedInFrame);
    const auto answer = std::find(log.begin(), log.end(), "answer " + frame);
    ASSERT_NE(answer, log.end());
    ASSERT_NE(answer + 1, log.end());
    EXPECT_EQ(*(answer + 1), "update " + frame);
}

TEST_F(HttpRoutineTest, ARoutineWhoseOwnerIsRemovedInFlightIsNeverResumed) {
    Fetcher& f = fetcher("/held");
    frames(1);
    f.startRoutine(f.fetch());
    frames(1);
    EXPECT_TRUE(engine.http().busy());
    bool destroyed = false;
    struct Flag : Component {
        bool* flag = nullptr;
        void onDestroy() override { *flag = true; }
    };
    f.gameObject().addComponent<Flag>().flag = &destroyed;
    scene->destroy(f.gameObject());
    frames(1);
    ASSERT_TRUE(destroyed);
    EXPECT_FALSE(engine.http().busy());  // the request went with its routine
    server.release();
    for (int i = 0; i < 20; ++i) {
        engine.http().wait(0.01);
        frames(1);
    }
    // A resumed routine would have written into the removed component's log entry.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& s) { return s.rfind("answer", 0) == 0; }),
              0);
}

TEST_F(HttpRoutineTest, ARoutineOfAnUnloadedSceneIsNeverResumed) {
    Fetcher& f = fetcher("/held");
    frames(1);
    f.startRoutine(f.fetch());
    frames(1);
    engine.loadScene("Other");
    EXPECT_FALSE(engine.http().busy());
    server.release();
    for (int i = 0; i < 20; ++i) {
        engine.http().wait(0.01);
        frames(1);
    }
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& s) { return s.rfind("answer", 0) == 0; }),
              0);
}

TEST_F(HttpRoutineTest, AStoppedRoutineIsNotResumedWhileTheRequestItsOwnerKeepsFinishes) {
    Fetcher& f = fetcher("/held");
    frames(1);
    const RoutineHandle routine = f.startRoutine(f.fetchKept());
    frames(1);
    f.stopRoutine(routine);
    EXPECT_TRUE(engine.http().busy());  // the component still wants the answer
    server.release();
    framesUntil([&] { return f.kept.done(); });
    ASSERT_TRUE(f.kept.done());
    EXPECT_EQ(f.kept.result().body, "late");
    EXPECT_FALSE(f.result);
}

TEST_F(HttpRoutineTest, AFastRunWaitsForTheServerInsteadOfRunningAheadOfIt) {
    Fetcher& f = fetcher("/delayed");  // answers after 0.3 s of wall time
    f.quitOnAnswer = true;
    frames(1);
    f.startRoutine(f.fetch());
    LoopOptions options;
    options.fast = true;
    options.skipIdleFrames = true;
    options.timeLimit = 10;  // game seconds; a run that ignores the server is there at once
    const LoopResult run = runFixedSteps(engine, options);
    EXPECT_EQ(run.reason, LoopResult::Reason::Quit);
    ASSERT_TRUE(f.result);
    EXPECT_TRUE(f.result->ok) << f.result->error;
    EXPECT_EQ(f.result->body, "worth the wait");
    // Game time went at about the pace of the wall clock while the answer was on its way.
    EXPECT_GE(f.resumedAtGameTime, 0.25);
    EXPECT_LE(f.resumedAtGameTime, run.wallSeconds + 0.1);
}
