// Coins and counters at the start and end of a match, replays and leaving.

#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Fallback play is online and ai set together with offline clear; plain offline play is ai and
// offline set with online clear.
struct Mode {
    bool online, ai, offline;
};
// These flags are statics of Manager and outlive any one Match, so the tests that change them put
// back offline play (false, true, true) when they finish.
void setMode(Mode m) {
    game::Manager::onlinemode = m.online;
    game::Manager::Aimode = m.ai;
    game::Manager::offlinemode = m.offline;
}
}  // namespace

TEST(MatchStartEndTest, CoinsAndCountersByModeAndResult) {
    const int end = board(0).endpoint;
    const int fee = board(0).fee, prize = board(0).prize;
    struct Case {
        const char* why;
        Mode mode;
        bool seat0Wins;
        int coins;
        int wins, losses;
    };
    // Totals are absolute and count from 300 coins and zero wins and losses. With a fee of 50 and
    // a prize of 180, say, a fallback win ends at 300 - 50 + 180 = 430 and a fallback loss at 250,
    // while offline play stays at 300 either way.
    const Case cases[] = {
        {"offline win pays nothing", {false, true, true}, true, 300, 1, 0},
        {"offline loss", {false, true, true}, false, 300, 0, 1},
        {"fallback win: fee and prize", {true, true, false}, true, 300 - fee + prize, 1, 0},
        {"fallback loss: only the fee", {true, true, false}, false, 300 - fee, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Match m;
        // The winner stands 3 before the end and throws 3: seat 0, or seat 1 after seat 0
        // has walked 1.
        json seats = json::array({{{"square", c.seat0Wins ? end - 3 : 5}, {"computer", true}},
                                  {{"square", end - 3}, {"computer", true}},
                                  {{"computer", true}},
                                  {{"computer", true}}});
        m.start(json{{"scene", "GameScene_0"}, {"seats", seats}, {"throws", {{3, 3}, {3, 3}}}});
        // The mode as the match starts (3.5 s in) and ends: the fallback is online play that
        // goes on locally.
        setMode(c.mode);
        ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 60));
        EXPECT_EQ(m.manager().winnerId, c.seat0Wins ? 0 : 1);
        EXPECT_EQ(game::playerinfo::coin(), c.coins);
        EXPECT_EQ(game::playerinfo::WinCount(), c.wins);
        EXPECT_EQ(game::playerinfo::LoseCount(), c.losses);
        EXPECT_TRUE(m.manager().GameEndobj->activeSelf());
        // Win and loss are seen from seat 0: a win by seat 1 counts as a loss and shows the lose
        // effect instead.
        EXPECT_EQ(m.manager().winEffect[0]->activeSelf(), c.seat0Wins);
        EXPECT_EQ(m.manager().loseEffect->activeSelf(), !c.seat0Wins);
        setMode({false, true, true});
    }
}

TEST(MatchStartEndTest, ReplayKeepsOfflinePlayAndLeavingLoadsTheMenu) {
    Match m;
    // exit() loads the menu by this name, so a bare scene is registered for it before the match
    // starts.
    m.engine.registerScene("MainMenu", [](engine::Scene& s) { s.create("menu"); });
    m.start(json{{"scene", "GameScene_2"}});
    m.manager().reloadScene();
    m.engine.step(kFrame);
    EXPECT_EQ(m.engine.activeSceneName(), "GameScene_2");
    EXPECT_TRUE(game::Manager::Aimode);
    // The active scene has the same name before and after a replay, so lastscene is what shows
    // that reloadScene() did its work.
    EXPECT_EQ(game::Server::lastscene, "GameScene_2");
    m.runFor(1);
    m.manager().exit();
    // Checked before more frames run, while the match scene and its manager are still loaded.
    EXPECT_TRUE(m.manager().server->sent.empty()) << "leaving a local match tells nobody";
    m.runFor(0.2);
    EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
}

TEST(MatchStartEndTest, AnOnlineReplayWithoutTheFeeShowsTheNotice) {
    Match m;
    setMode({true, false, false});
    m.start(json{{"scene", "GameScene_1"}});
    // One coin short is the nearest balance below the fee. It is set after the start and before
    // the replay is asked for.
    game::playerinfo::setCoin(board(1).fee - 1);
    m.manager().reloadScene();
    m.engine.step(kFrame);
    EXPECT_TRUE(m.manager().nomonry->activeSelf());
    EXPECT_EQ(m.engine.activeSceneName(), "GameScene_1");
    setMode({false, true, true});
}
