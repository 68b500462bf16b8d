// In relayed play every device runs every seat's moves; whatever no message shares must come
// out the same on every device, whatever each device's own random source holds.

#include <set>

#include "game/RelayedMessages.hpp"
#include "online/protocol/Messages.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// A match on GameScene_0 with the seats standing where the test says, switched to relayed
// play as this device's seat 1 once it runs. Nobody presses anything by script.
struct RelayedMatch {
    Match m;
    explicit RelayedMatch(std::uint64_t seed, std::array<int, 4> squares = {-1, -1, -1, -1})
        : m(seed) {
        json seats = json::array();
        for (int sq : squares) seats.push_back(json{{"square", sq}, {"computer", false}});
        m.start(json{{"scene", "GameScene_0"}, {"seats", seats}});
        if (auto* driver = m.engine.scene()->find("ScenarioDriver"))
            m.engine.scene()->destroy(*driver);
        EXPECT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
        game::Manager::onlinemode = true;
        game::Manager::Aimode = false;
        game::Server::Myturn = 1;
        game::Server::hostid = 0;
    }
    ~RelayedMatch() {
        game::Manager::onlinemode = false;
        game::Manager::Aimode = true;
    }
    game::RelayedMessages& relayed() {
        return *m.engine.scene()->find("Manager")->getComponent<game::RelayedMessages>();
    }
};

// A normal main-path square at least `from`, where nothing else happens to a piece.
int plainSquare(int from) {
    for (int sq = from;; ++sq)
        if (const auto* d = board(0).square(sq);
            d && d->item == static_cast<int>(game::items::normal))
            return sq;
}
}  // namespace

TEST(RelayDeterminismTest, EveryDevicePicksTheSameSwapPartnerWhateverItsRandomSource) {
    const int behind = plainSquare(3);
    const std::array<int, 4> squares{behind, plainSquare(behind + 5), plainSquare(behind + 12),
                                     plainSquare(behind + 20)};
    std::vector<json> picks;
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        RelayedMatch r(seed, squares);
        r.m.dice().dice_0_num = 3;  // the relayed throw that led onto the square
        r.m.dice().dice_1_num = 5;
        r.m.seat(0).CanSweep(0);
        ASSERT_EQ(r.m.events("effect").empty(), false);
        picks.push_back(r.m.events("effect").back()["with"]);
        EXPECT_FALSE(picks.back().is_null()) << "three pieces are ahead";
    }
    for (const json& p : picks) EXPECT_EQ(p, picks.front());
}

TEST(RelayDeterminismTest, TheSharedPickFollowsTheTurnAndTheThrow) {
    const int behind = plainSquare(3);
    const std::array<int, 4> squares{behind, plainSquare(behind + 5), plainSquare(behind + 12),
                                     plainSquare(behind + 20)};
    std::set<int> partners;
    for (int d0 = 1; d0 <= 3; ++d0) {
        RelayedMatch r(1, squares);
        r.m.dice().dice_0_num = d0;
        r.m.dice().dice_1_num = 1;
        r.m.seat(0).CanSweep(0);
        partners.insert(r.m.events("effect").back()["with"].get<int>());
    }
    EXPECT_EQ(partners, (std::set<int>{1, 2, 3})) << "every piece ahead can be the one";
}

TEST(RelayDeterminismTest, EveryDeviceCountsATimeOutWhenTheRelayBringsIt) {
    RelayedMatch r(3);
    ASSERT_EQ(r.m.manager().turn, 0);
    ASSERT_EQ(r.m.seat(0).remaintime, 3);
    r.relayed().turnExpired(0);  // the host's "tde#0" came before this device's timer ran out
    EXPECT_EQ(r.m.seat(0).remaintime, 2);
    EXPECT_EQ(r.m.manager().turn, 1);
    ASSERT_EQ(r.m.events("timeout").size(), 1u);

    // A device whose own timer has run out waits for the relay's word, then counts it once.
    ASSERT_TRUE(r.m.runUntil([&] { return r.m.manager().timeOutAwaited(); }, 25));
    EXPECT_EQ(r.m.seat(1).remaintime, 3) << "its own timer marks nothing";
    r.relayed().turnExpired(1);
    EXPECT_EQ(r.m.seat(1).remaintime, 2);
    EXPECT_EQ(r.m.manager().turn, 2);
    r.relayed().turnExpired(1);  // heard twice
    EXPECT_EQ(r.m.seat(1).remaintime, 2);
    EXPECT_EQ(r.m.manager().turn, 2);
}

// Seat 0 throws and chooses at the last moment. This device's timer has already run out, the
// host's had not: the relay brings the move first, and the host's time-out (sent had its timer
// run out a moment later) after it. The move counts; the time-out is nothing.
TEST(RelayDeterminismTest, AMoveThatReachedTheRelayBeforeTheTimeOutCountsOnEveryDevice) {
    RelayedMatch r(3, {plainSquare(3), plainSquare(30), plainSquare(40), plainSquare(50)});
    ASSERT_TRUE(r.m.runUntil([&] { return r.m.manager().timeOutAwaited(); }, 25));
    r.relayed().throwDice(online::Throw{0, 1, 2});
    ASSERT_TRUE(
        r.m.runUntil([&] { return r.m.dice().DiceState == game::DiceStates::Choosing; }, 5));
    r.relayed().chooseDie(online::DieChoice{0, 1, 2, 0});
    r.relayed().turnExpired(0);
    ASSERT_TRUE(r.m.runUntil([&] { return r.m.manager().turn == 1; }, 20))
        << "the move ends the turn";
    EXPECT_EQ(r.m.stepsOf(0).size(), 3u) << "both dice walked";
    EXPECT_EQ(r.m.seat(0).remaintime, 3);
    EXPECT_TRUE(r.m.events("timeout").empty());
    r.relayed().turnExpired(0);  // the time-out coming even later, in seat 1's turn
    EXPECT_EQ(r.m.manager().turn, 1);
    EXPECT_TRUE(r.m.seat(1).ready) << "seat 1's turn goes on";
}

// The other order: the time-out reached the relay first. Every device ends the turn and drops
// the throw's roll and the choice that came too late.
TEST(RelayDeterminismTest, AMoveThatCameAfterTheTimeOutIsDroppedOnEveryDevice) {
    RelayedMatch r(3, {plainSquare(3), plainSquare(30), plainSquare(40), plainSquare(50)});
    const int start = r.m.seat(0).lastPoint;
    ASSERT_TRUE(r.m.runUntil([&] { return r.m.manager().timeOutAwaited(); }, 25));
    r.relayed().throwDice(online::Throw{0, 1, 2});
    r.m.runFor(0.2);  // rolling
    r.relayed().turnExpired(0);
    r.relayed().chooseDie(online::DieChoice{0, 1, 2, 0});
    r.m.runFor(3);
    EXPECT_EQ(r.m.seat(0).remaintime, 2);
    EXPECT_EQ(r.m.manager().turn, 1);
    EXPECT_EQ(r.m.dice().DiceState, game::DiceStates::Idle) << "seat 1 throws as usual";
    EXPECT_TRUE(r.m.events("choose").empty());
    EXPECT_TRUE(r.m.events("rolled").empty()) << "the roll is not played into seat 1's turn";
    EXPECT_EQ(r.m.seat(0).lastPoint, start);
}

// Relayed moves reach each device at its own moment. Seat 0, frozen, so that it plays one die,
// knocks seat 2 back nine squares (on map 0 from 55 to 46, past seats 1 and 3 on 49 and 48),
// and seat 1's throw and choice
// arrive while seat 2 is still on its way: seat 1's piece crossing it must not set off before
// seat 2 stands still, or a landing would find it on a different square on each device.
TEST(RelayDeterminismTest, AMoveRelayedDuringAWalkBackStartsWhenThePieceStops) {
    RelayedMatch r(1, {52, 49, 55, 48});
    Match& m = r.m;
    auto relayThrowAndChoice = [&](int seat, int first, int second) {
        r.relayed().throwDice(online::Throw{0, first, second});
        EXPECT_TRUE(
            m.runUntil([&] { return m.dice().DiceState == game::DiceStates::Choosing; }, 5));
        r.relayed().chooseDie(online::DieChoice{0, first, second, seat});
    };
    m.seat(0).freez = 1;
    relayThrowAndChoice(0, 3, 1);
    ASSERT_TRUE(m.runUntil([&] { return m.manager().turn == 1; }, 10));
    ASSERT_FALSE(m.events("knock").empty());
    relayThrowAndChoice(1, 2, 1);
    ASSERT_TRUE(m.seat(2).Attacked) << "the choice must come during the walk back";
    EXPECT_EQ(m.dice().DiceState, game::DiceStates::Chosen) << "chosen at once: the timer stops";

    bool setOffDuringWalkBack = false;
    ASSERT_TRUE(m.runUntil(
        [&] {
            if (!m.stepsOf(1).empty() && m.seat(2).knockedBackTo >= 0) setOffDuringWalkBack = true;
            return !m.events("land").empty() && m.events("land").back()["seat"] == 1;
        },
        20));
    EXPECT_FALSE(setOffDuringWalkBack);
    EXPECT_EQ(m.seat(2).lastPoint, 46);
    EXPECT_EQ(m.stepsOf(1), (std::vector<int>{50, 51}));
}

// A relayed outcome of the random square moves a piece too, so it waits the same way; with
// nobody walking back it applies at once.
TEST(RelayDeterminismTest, ARelayedOutcomeWaitsForTheWalkBack) {
    RelayedMatch r(1, {52, 49, 55, 48});
    Match& m = r.m;
    const online::RandomOutcome forward{online::RandomOutcome::Kind::Qp, 3, 2};
    r.relayed().randomOutcome(forward);
    EXPECT_EQ(m.seat(3).remainStep, 2) << "nobody walks back: at once";
    m.seat(3).remainStep = 0;

    m.seat(2).knockedBackTo = 46;  // pushed back, about to set off
    r.relayed().randomOutcome(forward);
    EXPECT_EQ(m.seat(3).remainStep, 0);
    m.seat(2).knockedBackTo = -1;  // it stops
    m.manager().walkBackEnded();
    EXPECT_EQ(m.seat(3).remainStep, 2) << "applied when the walk back ends";
}

namespace {
// Where the first event named `ev` of `seat` comes in the log; -1 when there is none.
long firstAt(const Match& m, const std::string& ev, int seat) {
    const auto all = m.events();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]["ev"] == ev && all[i].value("seat", -1) == seat) return static_cast<long>(i);
    return -1;
}
}  // namespace

// A device a little behind the others hears each next move early; it applies each one where
// it belongs in its own match: the next seat's throw once that seat's turn has begun here, a
// choice once its roll has played out, a random outcome once the piece stands on the square.
TEST(RelayDeterminismTest, AMoveHeardEarlyWaitsUntilThisDeviceHasCaughtUp) {
    RelayedMatch r(1, {13, plainSquare(40), plainSquare(50), plainSquare(60)});
    Match& m = r.m;
    r.relayed().throwDice(online::Throw{0, 3, 4});
    r.relayed().chooseDie(online::DieChoice{0, 3, 4, 0});  // still rolling here
    EXPECT_EQ(r.relayed().movesWaiting(), 1u) << "the choice waits for the roll";
    ASSERT_TRUE(m.runUntil([&] { return !m.stepsOf(0).empty(); }, 5));
    EXPECT_LT(firstAt(m, "rolled", 0), firstAt(m, "choose", 0));

    // Seat 0 walks three squares to the random square (16 on map 0); its outcome comes first.
    r.relayed().randomOutcome(online::RandomOutcome{online::RandomOutcome::Kind::Qp, 0, 2});
    EXPECT_EQ(r.relayed().movesWaiting(), 1u) << "the outcome waits for the landing";
    // ...and so does the next seat's throw, heard before seat 0 has ended its turn here.
    r.relayed().throwDice(online::Throw{0, 6, 5});
    ASSERT_TRUE(m.runUntil([&] { return firstAt(m, "throw", 1) >= 0; }, 20));
    EXPECT_EQ(r.relayed().movesWaiting(), 0u);

    const auto steps = m.stepsOf(0);
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 5),
              (std::vector<int>{14, 15, 16, 17, 18}))
        << "three squares to the random square, then the two of the outcome";
    EXPECT_LT(firstAt(m, "land", 0), firstAt(m, "effect", 0));
    EXPECT_GT(firstAt(m, "throw", 1), firstAt(m, "turn", 1)) << "thrown in seat 1's own turn";
    EXPECT_EQ(m.events("throw").back()["values"], json::array({6, 5}));
}
