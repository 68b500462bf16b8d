// The backend requests of a match, sent through the real HTTP client to a stand-in backend on
// loopback: the coin reports, the new computer names of a replay, and a backend that is down.

#include <chrono>
#include <string>
#include <vector>

#include "BackendServer.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
constexpr const char* kSetCoin = "/pelion/db/morvalenet/morvsetcoin.php";
constexpr const char* kGetFake = "/pelion/db/pelion/getfakeuser.php";

// Seat 0 stands 3 before the end and throws 3: it wins with its first turn.
json seatZeroWins(const char* mode) {
    const int end = board(0).endpoint;
    json seats = json::array({{{"square", end - 3}, {"computer", true}},
                              {{"computer", true}},
                              {{"computer", true}},
                              {{"computer", true}}});
    return json{{"scene", "GameScene_0"}, {"mode", mode}, {"seats", seats}, {"throws", {{3, 3}}}};
}

std::string coinForm(int coin, int wins, int losses) {
    return "id=mrv-1&coin=" + std::to_string(coin) + "&wn=" + std::to_string(wins) +
           "&ls=" + std::to_string(losses);
}

std::vector<std::string> bodiesTo(const backendtest::BackendServer& server,
                                  const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : server.received())
        if (r.path == path) out.push_back(r.body);
    return out;
}

class MatchRequestsTest : public ::testing::Test {
protected:
    backendtest::BackendServer backend;

    void TearDown() override { game::Manager::backendHost.clear(); }

    void talkTo(Match& m, const std::string& host) {
        m.engine.setHttp(engine::makeCurlHttp({}));
        game::Manager::backendHost = host;
        game::playerinfo::setUserid("mrv-1");
    }
    // Frames, each waiting a little for the network, until `done` or 3 s of wall time.
    static bool settle(Match& m, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < until) {
            m.engine.step(kFrame);
            m.engine.http().wait(0.02);
        }
        return done();
    }
    // Frames for `seconds` of wall time, for requests that should not come.
    static void linger(Match& m, double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            m.engine.step(kFrame);
            m.engine.http().wait(0.02);
        }
    }
    // A local match on GameScene_0 replayed through its "again" button, run until it ends.
    static void playReplay(Match& m) {
        m.start(json{{"scene", "GameScene_0"}});
        ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
        m.manager().reloadScene();
        m.engine.step(kFrame);
        ASSERT_EQ(game::Server::lastscene, "GameScene_0");
        scenes::autoplaySeatZero(m.engine);
        ASSERT_TRUE(m.runSkippingIdleFrames([&] { return m.manager().GameEnd; }));
    }
};
}  // namespace

TEST_F(MatchRequestsTest, AnOfflineMatchReportsItsCoinsOnceAtTheEnd) {
    Match m;
    talkTo(m, backend.base());
    m.start(seatZeroWins("offline"));
    ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 60));
    EXPECT_TRUE(settle(m, [&] { return !bodiesTo(backend, kSetCoin).empty(); }));
    linger(m, 0.3);
    // An offline win counts but pays nothing; the start took no fee and sent nothing.
    EXPECT_EQ(bodiesTo(backend, kSetCoin), std::vector<std::string>{coinForm(300, 1, 0)});
    EXPECT_EQ(backend.received().size(), 1u);
}

TEST_F(MatchRequestsTest, AFallbackMatchReportsAfterTheFeeAndAtTheEnd) {
    const int fee = board(0).fee, prize = board(0).prize;
    Match m;
    talkTo(m, backend.base());
    m.start(seatZeroWins("fallback"));
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
    EXPECT_TRUE(settle(m, [&] { return bodiesTo(backend, kSetCoin).size() == 1; }));
    EXPECT_EQ(bodiesTo(backend, kSetCoin), std::vector<std::string>{coinForm(300 - fee, 0, 0)});
    ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 60));
    EXPECT_TRUE(settle(m, [&] { return bodiesTo(backend, kSetCoin).size() == 2; }));
    linger(m, 0.3);
    const std::vector<std::string> expected{coinForm(300 - fee, 0, 0),
                                            coinForm(300 - fee + prize, 1, 0)};
    EXPECT_EQ(bodiesTo(backend, kSetCoin), expected);
}

TEST_F(MatchRequestsTest, AReplayFetchesComputerNamesIntoTheSeatTableAndPanels) {
    backend.reply(kGetFake, {{200, "xNavid#2#Roya#3#Kian#-1"}});
    Match m;
    talkTo(m, backend.base());
    m.start(json{{"scene", "GameScene_0"}});
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
    EXPECT_TRUE(bodiesTo(backend, kGetFake).empty()) << "a first match asks for no names";
    m.manager().reloadScene();
    m.engine.step(kFrame);
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
    ASSERT_TRUE(settle(m, [&] { return game::Server::Aiusername1 == "Navid"; }));
    const std::vector<std::string> names{"Navid", "Roya", "Kian"};
    for (int s = 1; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(game::Server::username[static_cast<std::size_t>(s)], names[s - 1]);
        ASSERT_NE(m.seat(s).username, nullptr);
        EXPECT_EQ(m.seat(s).username->text, names[s - 1]);
    }
    EXPECT_EQ(game::Server::Aiuserimg1, 2);
    EXPECT_EQ(game::Server::Aiuserimg2, 3);
    EXPECT_GE(game::Server::Aiuserimg3, 1);
    EXPECT_LE(game::Server::Aiuserimg3, 4);
    const auto asked = bodiesTo(backend, kGetFake);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("id=mrv-1&lstdate=", 0), 0u) << asked[0];
}

TEST_F(MatchRequestsTest, ABackendThatIsDownChangesNothingInTheMatch) {
    std::vector<std::string> quiet, down;
    {
        Match m(5);
        playReplay(m);
        quiet = m.engine.log().lines();
    }
    std::string closed;
    {
        backendtest::BackendServer gone;
        closed = gone.base();
    }
    {
        Match m(5);
        talkTo(m, closed);
        playReplay(m);
        down = m.engine.log().lines();
        // The names the replay asked for fall back to guests once the request has failed.
        EXPECT_TRUE(settle(m, [] { return game::Server::Aiusername1.rfind("guest-", 0) == 0; }));
        EXPECT_EQ(m.seat(1).username->text, game::Server::Aiusername1);
    }
    ASSERT_FALSE(quiet.empty());
    EXPECT_EQ(down, quiet);
}

TEST_F(MatchRequestsTest, WithoutABackendNothingIsSent) {
    Match m;
    m.engine.setHttp(engine::makeCurlHttp({}));
    m.start(seatZeroWins("fallback"));
    ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 60));
    // The replay plays offline, so that it starts at once and would ask for names.
    scenes::prepareOfflineMatch(m.engine);
    m.manager().reloadScene();
    m.engine.step(kFrame);
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
    linger(m, 0.3);
    EXPECT_TRUE(backend.received().empty());
}
