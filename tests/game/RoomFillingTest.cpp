// The room creator fills empty seats with computer seats and starts the match.

#include "support/MatchFixture.hpp"

using namespace gametest;

namespace {
// An online room with this device in seat 0. The mode flags are static, so they are set before the
// scene loads and put back by the destructor; otherwise the next test would start in online mode.
struct OnlineRoom {
    Match m;
    OnlineRoom() {
        game::Manager::onlinemode = true;
        game::Manager::Aimode = false;
        game::Manager::offlinemode = false;
        EXPECT_TRUE(m.engine.loadScene("GameScene_0"));
        m.engine.step(kFrame);
        game::Server::Myturn = 0;  // the room creator
        game::Server::username[0] = "me";
        game::Server::usersid[0] = "mrv-1";
    }
    ~OnlineRoom() {
        game::Manager::onlinemode = false;
        game::Manager::Aimode = true;
        game::Manager::offlinemode = true;
    }
    std::vector<std::string>& sent() { return m.manager().server->sent; }
};
}  // namespace

TEST(RoomFillingTest, NobodyJoinsSoTheMatchIsPlayedLocally) {
    OnlineRoom room;
    game::Manager& m = room.m.manager();
    // The routine runs up to its first wait inside startRoutine: the colour text is already there
    // though no frame has been stepped since.
    m.startRoutine(m.SetAiStep());
    EXPECT_EQ(m.yourcolor->text, "Red");
    room.m.runFor(5.9);
    EXPECT_TRUE(room.sent().empty()) << "the first seat fills after 6 to 8 s";
    // Three seats at up to 8 s each take at most 24 s, so 30 s more covers the whole filling.
    room.m.runFor(30);
    ASSERT_GE(room.sent().size(), 4u);
    EXPECT_EQ(room.sent()[0].rfind("usr_1#me#" + game::Server::Aiusername1 + "#", 0), 0u)
        << room.sent()[0];
    EXPECT_EQ(room.sent()[2].rfind("usr_3#", 0), 0u);
    EXPECT_EQ(room.sent()[3], "xfull");
    EXPECT_EQ(room.sent().size(), 4u) << "no start message: the match starts here";
    EXPECT_TRUE(game::Manager::Aimode);
    EXPECT_EQ(m.server->connection, 0);
    EXPECT_TRUE(m.ready) << "the start sequence ran";
    for (int s = 1; s < 4; ++s) EXPECT_TRUE(room.m.seat(s).AI);
    // the seat message carries names, avatars, dice faces and ids of seats 0 to 3
    std::string last = room.sent()[2];
    // Sixteen separators make 17 fields: the message name, then four groups of four values.
    EXPECT_EQ(std::count(last.begin(), last.end(), '#'), 16);
    EXPECT_NE(last.find("#1#2#3"), std::string::npos) << "computer seats' ids are their numbers";
}

TEST(RoomFillingTest, APersonInSeatOneMakesTheRestStartForEverybody) {
    OnlineRoom room;
    // A full seat is passed over by the filling, so no usr_1 goes out and the first message is
    // usr_2.
    game::Server::full[1] = true;  // took seat 1 before the first step
    game::Manager& m = room.m.manager();
    m.startRoutine(m.SetAiStep());
    room.m.runFor(30);
    ASSERT_EQ(room.sent().size(), 4u);
    EXPECT_EQ(room.sent()[0].rfind("usr_2#", 0), 0u);
    EXPECT_EQ(room.sent()[1].rfind("usr_3#", 0), 0u);
    EXPECT_EQ(room.sent()[2], "xfull");
    // One flag each for seats 1, 2 and 3, where 1 means a computer seat: the person in seat 1 gets
    // 0.
    EXPECT_EQ(room.sent()[3], "sg#0#1#1");
    EXPECT_FALSE(room.m.seat(1).AI);
    EXPECT_FALSE(game::Manager::Aimode);
}
