// The alive ticks, the silence checks and the host hand-over of an online match, one second
// at a time; and the connectivity probe that freezes the game while the network is away.

#include <set>

#include "engine/net/HttpClient.hpp"
#include "engine/settings/Settings.hpp"
#include "game/OnlineSettings.hpp"
#include "support/OnlineMatch.hpp"

using namespace gametest;
using game::Server;
using nlohmann::json;

namespace {

// A running match switched to relayed play, its alive tick driven by hand: each tick() is one
// second in which the given seats' ticks come back from the server.
struct Liveness {
    Match m;

    // Brings a local match to the ready state, then turns it into relayed play by hand. `me` is
    // the seat this device holds, with -1 for none, and `host` is the seat that hosts at the
    // start.
    Liveness(std::array<bool, 4> computer, int me, int host) {
        json seats = json::array();
        for (bool c : computer) seats.push_back(json{{"computer", c}});
        m.start(json{{"scene", "GameScene_0"}, {"seats", seats}});
        if (auto* driver = m.engine.scene()->find("ScenarioDriver"))
            m.engine.scene()->destroy(*driver);
        EXPECT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
        game::Manager& mgr = m.manager();
        // The scheduled tick has to go: one running beside the hand-driven ones would advance the
        // counter between calls and shift the second in which a silence is noticed.
        mgr.cancelInvoke("pinging");
        for (int s = 0; s < 4; ++s) m.seat(s).AI = computer[static_cast<std::size_t>(s)];
        game::Manager::onlinemode = true;
        game::Manager::Aimode = false;
        Server::Myturn = me;
        Server::hostid = host;
        // Entries and counter start level, so a seat's lag is the number of ticks since it was
        // last heard.
        mgr.ping = {};
        mgr.ping_ = 0;
    }
    // The mode flags are static and outlive the match, so they go back to local play for whichever
    // test runs next.
    ~Liveness() {
        game::Manager::onlinemode = false;
        game::Manager::Aimode = true;
    }

    // The seats heard this second, then the tick; what it sent.
    std::vector<std::string> tick(const std::set<int>& heard) {
        game::Manager& mgr = m.manager();
        // A heard seat is stamped with the counter as it stood before this tick, so it never falls
        // far behind. A seat left out of `heard` keeps its old entry and lags one more with each
        // call.
        for (int s : heard) mgr.ping[static_cast<std::size_t>(s)] = mgr.ping_;
        const std::size_t before = mgr.server->sent.size();
        mgr.pinging();
        // `sent` grows over the whole match; slicing from the size taken before the call leaves
        // just what this tick added.
        return {mgr.server->sent.begin() + static_cast<long>(before), mgr.server->sent.end()};
    }
    // Keeps the messages that declare a seat lost and drops the alive ticks, so a test can compare
    // accusations alone. The order and duplicates are kept.
    static std::vector<std::string> lost(const std::vector<std::string>& sent) {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.rfind("lfw#", 0) == 0) out.push_back(s);
        return out;
    }
};

using Texts = std::vector<std::string>;
constexpr std::array<bool, 4> kPersons{false, false, false, false};

}  // namespace

// The check is on everything sent, so it covers the missing alive tick of seat 3 as well as the
// missing accusation.
TEST(LivenessTest, SeatThreeNeitherTicksNorEverFindsTheHostSilent) {
    Liveness live(kPersons, 3, 0);
    for (int second = 1; second <= 30; ++second)
        EXPECT_TRUE(live.tick({0, 1, 2}).empty()) << second;  // its own entry never advances
    EXPECT_EQ(Server::hostid, 0);
}

TEST(LivenessTest, TheHostNeverDeclaresSeatThreeLost) {
    // Seat 3 is silent for all thirty seconds, far past the eleven that cost a host its place. The
    // exact comparison shows that nothing but the numbered alive tick goes out.
    Liveness live(kPersons, 0, 0);
    for (int second = 1; second <= 30; ++second) {
        const Texts sent = live.tick({0, 1, 2});
        EXPECT_EQ(sent, Texts{"g#0#" + std::to_string(second)}) << second;
    }
}

TEST(LivenessTest, ASilentHostIsDeclaredLostAfterElevenSecondsAndHostingSkipsComputerSeats) {
    Liveness live({false, true, false, false}, 2, 0);
    game::Manager& mgr = live.m.manager();
    // The computer seat's turn: only the host throws for it.
    auto throwsForTheComputer = [&] {
        mgr.turn = 1;
        live.m.dice().DiceState = game::DiceStates::Idle;
        // Comparing sizes first matters: a "dth" left at the back by an earlier throw would
        // otherwise count as a new one.
        const std::size_t before = mgr.server->sent.size();
        live.m.dice().onDiceClick(-2);
        return mgr.server->sent.size() > before && mgr.server->sent.back().rfind("dth#", 0) == 0;
    };
    EXPECT_FALSE(throwsForTheComputer());
    for (int second = 1; second <= 10; ++second)
        EXPECT_TRUE(Liveness::lost(live.tick({2})).empty()) << second;
    // Eleven seconds without a tick of the host's: this device takes over, past the computer
    // in seat 1, and as the new host declares the old one lost as well.
    EXPECT_EQ(Liveness::lost(live.tick({2})), (Texts{"lfw#0", "lfw#0"}));
    // From 0 the search for a host goes past seat 1, which the computer plays, and stops at 2,
    // this device's own seat.
    EXPECT_EQ(Server::hostid, 2);
    EXPECT_TRUE(throwsForTheComputer()) << "this device now plays the computer seats";
    EXPECT_EQ(Liveness::lost(live.tick({2})), Texts{"lfw#0"}) << "again every second";
}

TEST(LivenessTest, AnotherDeviceFollowsTheHandOverWithoutHosting) {
    Liveness live({false, false, false, false}, 2, 0);
    for (int second = 1; second <= 10; ++second) live.tick({1, 2});
    // One accusation here, against two when the device itself takes over: it reports the old host
    // as a follower, but seat 1 is now the one to act as host.
    EXPECT_EQ(Liveness::lost(live.tick({1, 2})), Texts{"lfw#0"});
    EXPECT_EQ(Server::hostid, 1);
    EXPECT_TRUE(Liveness::lost(live.tick({1, 2})).empty()) << "seat 1 is heard";
}

TEST(LivenessTest, AHandOverReachingAPersonInSeatThreePassesOnAndThenNobodyHosts) {
    Liveness live(kPersons, 1, 2);
    for (int second = 1; second <= 10; ++second) live.tick({1});
    EXPECT_EQ(Liveness::lost(live.tick({1})), Texts{"lfw#2"});
    EXPECT_EQ(Server::hostid, 3);
    // Seat 3 never ticks: its entry is stale the moment it hosts.
    EXPECT_EQ(Liveness::lost(live.tick({1})), Texts{"lfw#3"});
    // 4 lies just past the last seat, 3, and stands for no host at all. The number must stay
    // there, neither wrapping round to seat 0 nor drawing further accusations.
    EXPECT_EQ(Server::hostid, 4);
    for (int second = 0; second < 5; ++second)
        EXPECT_TRUE(Liveness::lost(live.tick({1})).empty()) << "no seat left to host";
    EXPECT_EQ(Server::hostid, 4);
}

// Silence from everybody, itself included, points to this device's own connection. Its own stale
// entry therefore holds back accusations, while its tick still goes out so that it can be heard
// again.
TEST(LivenessTest, ADeviceThatNoLongerHearsItselfAccusesNobody) {
    Liveness live(kPersons, 0, 0);
    for (int second = 1; second <= 30; ++second) {
        const Texts sent = live.tick({});  // nothing comes back, not even its own ticks
        EXPECT_TRUE(Liveness::lost(sent).empty()) << second;
        EXPECT_EQ(sent.size(), 1u) << "it still ticks";
    }
    EXPECT_EQ(Server::hostid, 0);
}

TEST(LivenessTest, NoTicksOrChecksWhereTheyHaveNoMeaning) {
    struct Case {
        const char* name;
        bool againstComputer;
        int me;
        bool ended;
        bool localComputer;
    };
    const Case cases[] = {
        {"AMatchAgainstComputers", true, 0, false, false},
        {"ADeviceWithNoSeat", false, -1, false, false},
        {"AnEndedMatch", false, 1, true, false},
        {"ASeatTheComputerPlaysHere", false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Liveness live(kPersons, c.me, 0);
        game::Manager::Aimode = c.againstComputer;
        live.m.manager().GameEnd = c.ended;
        // Set after the constructor, which has just marked every seat as a person's; this is the
        // device's own seat handed to the computer.
        if (c.localComputer) live.m.seat(1).AI = true;
        for (int second = 1; second <= 20; ++second) {
            const Texts sent = live.tick({});
            // In these two cases the loop asks only that nobody is accused; the first two cases
            // must send nothing whatever. The seat played by the computer is held to full silence
            // after the loop.
            if (c.ended || c.localComputer) {
                EXPECT_TRUE(Liveness::lost(sent).empty());
            } else {
                EXPECT_TRUE(sent.empty());
            }
        }
        EXPECT_EQ(Server::hostid, 0);
        if (c.localComputer) {
            EXPECT_EQ(live.m.manager().server->sent.size(), 0u) << "no g";
        }
    }
}

// ---- the connectivity probe ----------------------------------------------------------------

namespace {
// Answers every probe the way the test says the network is.
class ProbeAnswers final : public engine::HttpClient {
public:
    // Read when a request is answered, not when it is made, so a change also decides requests
    // still waiting.
    bool up = true;
    int gets = 0;

    engine::HttpRequest post(const std::string&, const engine::FormFields&) override {
        return queue();
    }
    engine::HttpRequest get(const std::string&) override {
        ++gets;
        return queue();
    }
    void poll() override {
        // The list is emptied before anything is finished, so a request made in response to an
        // answer waits for the next poll instead of changing the list being walked.
        for (auto& t : std::exchange(pending_, {}))
            t->finish(up ? engine::HttpResult{true, "ok", ""}
                         : engine::HttpResult{false, "", "no network"});
    }
    bool busy() const override { return !pending_.empty(); }
    void wait(double) override {}

private:
    engine::HttpRequest queue() {
        auto t = std::make_shared<engine::HttpTransfer>();
        pending_.push_back(t);
        return engine::HttpRequest(t);
    }
    std::vector<std::shared_ptr<engine::HttpTransfer>> pending_;
};

struct Probed : OnlineMatch {
    // Borrowed: the engine owns the client once it is handed over, and the pointer serves to steer
    // the answers and count the requests.
    ProbeAnswers* net = nullptr;
    Probed() {
        auto answers = std::make_unique<ProbeAnswers>();
        net = answers.get();
        m.engine.setHttp(std::move(answers));
        // Set before the scene is entered, because the first probe goes out as the scene starts
        // and an empty page means no probing.
        game::Manager::probePage = "http://probe.test/";
    }
    // Real frames: game time stands still while the game is frozen.
    void frames(double realSeconds) {
        // Sixty frames to the second, with the half added to round: 2.9 s gives 174 frames and
        // 0.05 s gives 3.
        for (int i = 0; i < static_cast<int>(realSeconds * 60 + 0.5); ++i) m.engine.step(kFrame);
    }
    float scale() { return m.engine.time().timeScale(); }
    // Frames until the next probe goes out (at most 4 s).
    bool untilNextProbe() {
        // Stops on the frame in which a request went out, which gives the tests a fixed point to
        // measure the three seconds from. The answer may still need a few frames to take effect.
        const int before = net->gets;
        for (int i = 0; i < 240 && net->gets == before; ++i) m.engine.step(kFrame);
        return net->gets > before;
    }
    bool dcShown() { return m.manager().dc->activeSelf(); }
};
}  // namespace

TEST(LivenessTest, TheProbeFreezesTheGameWhileTheNetworkIsAwayAndRetriesEveryThreeSeconds) {
    Probed p;
    p.enter();
    EXPECT_GE(p.net->gets, 1) << "the probe starts with the scene";
    EXPECT_EQ(p.scale(), 1);
    EXPECT_FALSE(p.dcShown());
    ASSERT_TRUE(p.untilNextProbe());
    const int asked = p.net->gets;
    p.frames(2.9);
    EXPECT_EQ(p.net->gets, asked) << "3 s of real time between probes";

    p.net->up = false;
    ASSERT_TRUE(p.untilNextProbe());
    p.frames(0.05);  // its answer
    EXPECT_EQ(p.scale(), 0);
    EXPECT_TRUE(p.dcShown());
    const double frozenAt = p.m.engine.time().time();
    const int whileFrozen = p.net->gets;
    // Probes fall about 3 and 6 s after the one that froze the game, and the next would come at 9,
    // so 6.5 s holds exactly two. Waiting in game time would not work here, since it is stopped.
    p.frames(6.5);
    EXPECT_EQ(p.m.engine.time().time(), frozenAt) << "the game stands still";
    EXPECT_EQ(p.net->gets, whileFrozen + 2) << "the probe goes on in real time";

    p.net->up = true;
    ASSERT_TRUE(p.untilNextProbe());
    p.frames(0.05);
    EXPECT_EQ(p.scale(), 1);
    EXPECT_FALSE(p.dcShown());
}

TEST(LivenessTest, TheProbeLeavesTheSessionsDisconnectionPanelAndOtherTimeScalesAlone) {
    Probed p;
    p.enter();
    // The session and the probe share this one panel, so the probe has to remember whether it was
    // the one that opened it.
    p.m.manager().dc->setActive(true);  // the session lost its connection
    ASSERT_TRUE(p.untilNextProbe());
    p.frames(0.05);
    EXPECT_TRUE(p.dcShown()) << "a good probe hides only what a bad one showed";

    p.m.manager().dc->setActive(false);
    // A scale other than 1 belongs to something else. A failed probe must neither overwrite it
    // with 0 nor show the panel, or the later thaw would lose the 0.5.
    p.m.engine.time().setTimeScale(0.5f);
    p.net->up = false;
    ASSERT_TRUE(p.untilNextProbe());
    p.frames(0.05);
    EXPECT_EQ(p.scale(), 0.5f);
    EXPECT_FALSE(p.dcShown());
}

TEST(LivenessTest, AGameSceneLeftWhileFrozenDoesNotLeaveTheNextSceneFrozen) {
    Probed p;
    // The network is down before the scene loads, so its very first probe fails and freezes the
    // game.
    p.net->up = false;
    ASSERT_TRUE(p.m.engine.loadScene("GameScene_0"));
    p.frames(0.1);
    ASSERT_EQ(p.scale(), 0);
    // An empty scene is enough: the time scale belongs to the engine and survives a scene change,
    // so the thaw has to come from leaving the game scene.
    p.m.engine.registerScene("MainMenu", [](engine::Scene&) {});
    ASSERT_TRUE(p.m.engine.loadScene("MainMenu"));
    p.frames(0.1);
    EXPECT_EQ(p.scale(), 1) << "the menu has no probe of its own to thaw it";
}

TEST(LivenessTest, WithoutAProbePageNothingIsFetched) {
    OnlineMatch o;
    auto answers = std::make_unique<ProbeAnswers>();
    ProbeAnswers* net = answers.get();
    o.m.engine.setHttp(std::move(answers));
    o.enter();
    // Five seconds would hold more than one probe at the usual interval, so a count of zero is no
    // accident of timing.
    o.m.runFor(5);
    EXPECT_EQ(net->gets, 0);
}

TEST(LivenessTest, TheProgramsSettingsNameTheGameServerAndTheProbePage) {
    engine::Settings settings;
    // Only the server is given, so the test sees a set value and a default side by side.
    settings.set("net.game_server", "ws://relay.example:8050");
    game::useOnlineSettings(settings);
    EXPECT_EQ(Server::endpoint(), "ws://relay.example:8050");
    EXPECT_EQ(game::Manager::probePage, "http://127.0.0.1:8060/probe") << "the default";
    // Forgetting returns the server to its default address but leaves the probe page empty rather
    // than at its default, which switches probing off.
    game::forgetOnlineSettings();
    EXPECT_EQ(Server::endpoint(), "ws://127.0.0.1:8050");
    EXPECT_EQ(game::Manager::probePage, "");
}
