/*
 * Checks which seat values a session start clears, which it keeps and which it draws anew. The
 * values are static members of Server, so they outlive scenes and even tests; the fixture
 * therefore resets them on both sides of each test. Entering the game scene creates a Server, and
 * the first engine step runs its session start. What a test wrote into the statics beforehand is
 * then compared with what is left.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "online/Server.hpp"

using game::Server;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A game scene that holds one session, as the scene builder makes it.
struct SeatTableTest : ::testing::Test {
    // The fixed seed makes the dice drawn at a session start the same in each run.
    engine::Engine engine{7};

    SeatTableTest() {
        Server::resetSeatTable();
        engine.registerScene("GameScene_0",
                             [](engine::Scene& s) { s.create("Server").addComponent<Server>(); });
        engine.registerScene("MainMenu", [](engine::Scene&) {});
    }
    ~SeatTableTest() override { Server::resetSeatTable(); }

    // Loads the scene and runs its first frame, in which the session starts.
    void enterGameScene() {
        engine.loadScene("GameScene_0");
        engine.step(kFrame);
    }
};

// Every value differs from both its application-start and its session-start value.
void fillEveryValue() {
    Server::Myturn = 2;
    Server::hostid = 1;
    Server::username = {"ana", "ben", "cy", "dee"};
    Server::userimg = {4, 5, 6, 7};
    Server::diceimg = {1, 2, 3, 4};
    Server::usersid = {"u0", "1", "2", "u3"};
    Server::full = {true, true, true, true};
    Server::AiPlayer = {false, true, true, false};
    Server::Aiusername1 = "robo1";
    Server::Aiusername2 = "robo2";
    Server::Aiusername3 = "robo3";
    Server::Aiuserimg1 = 11;
    Server::Aiuserimg2 = 12;
    Server::Aiuserimg3 = 13;
    // 9 lies outside the 0 to 4 that a session start draws, so a drawn die cannot be mistaken for
    // a filled one.
    Server::AiDice1 = 9;
    Server::AiDice2 = 9;
    Server::AiDice3 = 9;
    Server::lastscene = "GameScene_2";
}

TEST_F(SeatTableTest, ResetGivesTheApplicationStartValues) {
    fillEveryValue();
    Server::resetSeatTable();

    EXPECT_EQ(Server::Myturn, -1);
    EXPECT_EQ(Server::hostid, 0);
    EXPECT_EQ(Server::username, (std::array<std::string, 4>{}));
    EXPECT_EQ(Server::userimg, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Server::diceimg, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Server::usersid, (std::array<std::string, 4>{}));
    EXPECT_EQ(Server::full, (std::array<bool, 4>{}));
    EXPECT_EQ(Server::AiPlayer, (std::array<bool, 4>{}));
    // Joined, the three names are empty only if each of them is.
    EXPECT_EQ(Server::Aiusername1 + Server::Aiusername2 + Server::Aiusername3, "");
    // The bitwise or of the three is 0 only when all are 0, so one check covers them.
    EXPECT_EQ(Server::Aiuserimg1 | Server::Aiuserimg2 | Server::Aiuserimg3, 0);
    EXPECT_EQ(Server::AiDice1 | Server::AiDice2 | Server::AiDice3, 0);
    EXPECT_EQ(Server::lastscene, "");
}

TEST_F(SeatTableTest, SessionStartClearsTheLastMatchButKeepsWhatTheNextOneNeeds) {
    // The three AiDice values are not compared below, because a session start draws them anew.
    fillEveryValue();
    enterGameScene();

    // Cleared for the new match.
    EXPECT_EQ(Server::Myturn, -1);
    EXPECT_EQ(Server::hostid, 0);
    // Seat 3 keeps its name and picture, while full and AiPlayer are cleared for all four seats.
    EXPECT_EQ(Server::username, (std::array<std::string, 4>{"", "", "", "dee"}));
    EXPECT_EQ(Server::userimg, (std::array<int, 4>{0, 0, 0, 7}));
    EXPECT_EQ(Server::full, (std::array<bool, 4>{}));
    EXPECT_EQ(Server::AiPlayer, (std::array<bool, 4>{}));
    // Kept.
    EXPECT_EQ(Server::diceimg, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Server::usersid, (std::array<std::string, 4>{"u0", "1", "2", "u3"}));
    EXPECT_EQ(Server::Aiusername1, "robo1");
    EXPECT_EQ(Server::Aiusername2, "robo2");
    EXPECT_EQ(Server::Aiusername3, "robo3");
    EXPECT_EQ(Server::Aiuserimg1, 11);
    EXPECT_EQ(Server::Aiuserimg2, 12);
    EXPECT_EQ(Server::Aiuserimg3, 13);
    EXPECT_EQ(Server::lastscene, "GameScene_2");
}

TEST_F(SeatTableTest, EveryGameSceneStartsHostedBySeatZero) {
    enterGameScene();
    Server::Myturn = 1;
    Server::hostid = 1;  // the host left during the match and seat 1 took over

    // This frame runs in a scene without a Server, so the host must stay 1 through the scene
    // change itself.
    engine.loadScene("MainMenu");
    engine.step(kFrame);
    EXPECT_EQ(Server::hostid, 1) << "only a session start resets the host";

    enterGameScene();
    EXPECT_EQ(Server::hostid, 0);
    EXPECT_EQ(Server::Myturn, -1);
}

TEST_F(SeatTableTest, ComputerIdentitiesFetchedInTheMenuReachTheNextMatch) {
    engine.loadScene("MainMenu");
    engine.step(kFrame);
    // Written while no session exists; the coming session start must not wipe them.
    Server::Aiusername2 = "Nima";
    Server::Aiuserimg2 = 8;

    enterGameScene();
    EXPECT_EQ(Server::Aiusername2, "Nima");
    EXPECT_EQ(Server::Aiuserimg2, 8);
}

TEST_F(SeatTableTest, SeatThreeCarriesIntoTheNextMatchUntilOverwritten) {
    enterGameScene();
    Server::username[3] = "Sara";
    Server::userimg[3] = 5;

    enterGameScene();
    EXPECT_EQ(Server::username[3], "Sara");
    EXPECT_EQ(Server::userimg[3], 5);
}

TEST_F(SeatTableTest, ComputerDiceComeFromTheEngineRandomSourceInSeatOrder) {
    // Reseed before entering, since the session start draws the dice. A second generator with the
    // same seed repeats the sequence, so the test fails if the three draws change order or if
    // something else draws from the engine's source before them.
    engine.random().reseed(99);
    enterGameScene();

    engine::Random same(99);
    EXPECT_EQ(Server::AiDice1, same.range(0, 4));
    EXPECT_EQ(Server::AiDice2, same.range(0, 4));
    EXPECT_EQ(Server::AiDice3, same.range(0, 4));
}

TEST_F(SeatTableTest, ComputerDiceCoverZeroToFourInclusive) {
    enterGameScene();
    Server* server = engine.scene()->find("Server")->getComponent<Server>();
    ASSERT_NE(server, nullptr);

    std::set<int> seen;
    // Calling the session start directly avoids a scene load per round. 200 rounds give 600 dice,
    // ample for each of the five values to turn up, and the fixed seed keeps the result
    // repeatable.
    for (int i = 0; i < 200; ++i) {
        server->sessionStart();
        for (int dice : {Server::AiDice1, Server::AiDice2, Server::AiDice3}) {
            ASSERT_GE(dice, 0);
            ASSERT_LE(dice, 4);
            seen.insert(dice);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
