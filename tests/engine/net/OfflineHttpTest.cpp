#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/net/OfflineHttp.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;

namespace {
class Asker : public Component {
public:
    std::vector<HttpResult> results;
    std::vector<std::uint64_t> frames;
    Routine askTwice() {
        for (int i = 0; i < 2; ++i) {
            const FormFields form = {{"id", "1"}};
            HttpResult r = co_await engine().http().post("http://127.0.0.1:1/x", form);
            results.push_back(std::move(r));
            frames.push_back(engine().time().frameCount());
        }
    }
};
using OfflineHttpTest = EngineFixture;
}  // namespace

TEST_F(OfflineHttpTest, TheEngineStartsWithoutNetworkAndEveryRequestFailsAFrameLater) {
    auto& asker = scene->create("asker").addComponent<Asker>();
    frames(1);
    asker.startRoutine(asker.askTwice());  // between frames 1 and 2
    EXPECT_TRUE(asker.results.empty());
    EXPECT_TRUE(engine.http().busy());
    EXPECT_EQ(engine.timeToNextEvent(), 0);  // a fast run takes the next frame at once
    frames(3);
    ASSERT_EQ(asker.results.size(), 2u);
    for (const HttpResult& r : asker.results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "no network");
    }
    // A retry made when the first failure came in fails in the frame after, not at once.
    EXPECT_EQ(asker.frames, (std::vector<std::uint64_t>{2, 3}));
    EXPECT_FALSE(engine.http().busy());
}

TEST_F(OfflineHttpTest, ARequestNobodyKeepsNeedsNoFrame) {
    {
        HttpRequest r = engine.http().get("http://127.0.0.1:1/x");
        EXPECT_TRUE(engine.http().busy());
    }
    EXPECT_FALSE(engine.http().busy());
}

TEST_F(OfflineHttpTest, SettingNoClientGoesBackToNoNetwork) {
    engine.setHttp(nullptr);
    HttpRequest r = engine.http().get("http://127.0.0.1:1/x");
    frames(1);
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.result().error, OfflineHttp::kError);
}

namespace {
// Answers every request in the next poll and counts its polls when done with them, as a
// client that keeps book after handing answers over would.
class CountingHttp final : public HttpClient {
public:
    int* polls = nullptr;
    HttpRequest post(const std::string& url, const FormFields&) override { return get(url); }
    HttpRequest get(const std::string&) override {
        pending_.push_back(std::make_shared<HttpTransfer>());
        return HttpRequest(pending_.back());
    }
    void poll() override {
        for (auto& t : std::exchange(pending_, {})) t->finish({true, "hi", ""});
        ++*polls;
    }
    bool busy() const override { return !pending_.empty(); }
    void wait(double) override {}

private:
    std::vector<std::shared_ptr<HttpTransfer>> pending_;
};

class Switcher : public Component {
public:
    std::string answer;
    Routine switchesClients() {
        HttpResult r = co_await engine().http().get("http://127.0.0.1:1/");
        answer = r.body;
        engine().setHttp(nullptr);  // while the client that resumed us is still polling
    }
};
}  // namespace

TEST_F(OfflineHttpTest, ARoutineResumedByAClientMayReplaceIt) {
    int polls = 0;
    auto counting = std::make_unique<CountingHttp>();
    counting->polls = &polls;
    engine.setHttp(std::move(counting));
    auto& s = scene->create("switcher").addComponent<Switcher>();
    frames(1);
    s.startRoutine(s.switchesClients());
    frames(1);
    EXPECT_EQ(s.answer, "hi");
    EXPECT_EQ(polls, 2);  // the old client finished its poll
    HttpRequest r = engine.http().get("http://127.0.0.1:1/");
    frames(1);
    EXPECT_EQ(r.result().error, "no network");
}
