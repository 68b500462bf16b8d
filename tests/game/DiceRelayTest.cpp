// In relayed play the dice only send: every device acts when the server relays it back.

#include <algorithm>

#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

TEST(DiceRelayTest, ThrowsChoicesAndTimeOutsAreSentNotApplied) {
    Match m;
    m.start(json{{"scene", "GameScene_0"}, {"throws", {{4, 2}}}});
    m.engine.scene()->destroy(*m.engine.scene()->find("ScenarioDriver"));
    m.runUntil([&] { return m.manager().ready; }, 10);
    ASSERT_TRUE(m.manager().ready);
    game::Manager::onlinemode = true;
    game::Manager::Aimode = false;
    game::Server::Myturn = 0;
    game::Server::hostid = 0;
    auto& allSent = m.manager().server->sent;
    auto sent = [&] {  // what went out, without the alive ticks
        std::vector<std::string> out;
        for (auto& s : allSent)
            if (s.rfind("g#", 0) != 0) out.push_back(s);
        return out;
    };

    m.dice().onDiceClick(0);  // the own seat presses
    EXPECT_EQ(sent().back(), "dth#0#4#2");
    EXPECT_EQ(m.dice().DiceState, game::DiceStates::Throwing) << "nothing rolls until relayed";
    m.runFor(1);
    EXPECT_TRUE(m.events("throw").empty());

    m.manager().startRoutine(m.dice().dicethrow(0, 4, 2));  // the relayed "dth" arrives
    ASSERT_TRUE(m.runUntil([&] { return m.dice().DiceState == game::DiceStates::Choosing; }, 5));
    m.dice().onDiceClick(1);
    m.runFor(0.1);
    EXPECT_EQ(sent().back(), "dfp#1#2#4#0");
    EXPECT_EQ(m.seat(0).remainStep, 0) << "the choice waits for the relay too";

    // A device that is not the host only waits when the time runs out: it sends nothing and
    // marks nothing until the relay tells which came first, a last-moment move or the time-out.
    game::Server::Myturn = 1;
    m.dice().DiceState = game::DiceStates::Idle;
    const auto before = sent().size();
    m.runFor(21);
    EXPECT_EQ(sent().size(), before);
    EXPECT_TRUE(m.manager().timeOutAwaited());
    EXPECT_EQ(m.seat(0).remaintime, 3);
    EXPECT_EQ(m.manager().turn, 0) << "the turn waits for the relayed tde";
    // Hosting now (the host went silent), it sends the time-out its predecessor never did, once.
    game::Server::Myturn = 0;
    m.runFor(1);
    const auto out = sent();
    EXPECT_EQ(std::count(out.begin(), out.end(), "tde#0"), 1);
    EXPECT_EQ(m.seat(0).remaintime, 3) << "marked when the relay brings it back";
    // Its own seat's press after that would reach the relay after the time-out: not sent.
    m.dice().onDiceClick(0);
    EXPECT_EQ(sent().size(), out.size());
    game::Manager::onlinemode = false;
    game::Manager::Aimode = true;
}
