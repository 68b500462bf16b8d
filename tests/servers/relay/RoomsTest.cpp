#include <map>

#include "RelayFixture.hpp"

namespace relaytest {
namespace {

class RoomsTest : public RelayTest {};

TEST_F(RoomsTest, TheFirstOpensARoomAndEachJoinListsEveryoneInJoiningOrderToAll) {
    std::vector<Player> players = {player(0), player(1), player(2), player(3)};
    // fullRoom checks RoomCreated to the first and each list, to every client, field by field.
    std::vector<TestClient*> room = fullRoom(players);
    ASSERT_EQ(room.size(), 4u);
    // Nobody got anything more (in particular no second RoomCreated).
    for (TestClient* c : room) hearsNothing(*c);
}

TEST_F(RoomsTest, AFifthPlayerOpensANewRoomAndHearsNothingOfTheFirst) {
    std::vector<TestClient*> first = fullRoom({player(0), player(1), player(2), player(3)});
    TestClient& fifth = announce(player(4));
    EXPECT_EQ(fifth.receive(), "RoomCreated");
    for (TestClient* c : first) hearsNothing(*c, 0.05);
    ASSERT_TRUE(first[0]->send("g#0#1"));
    for (TestClient* c : first) EXPECT_EQ(c->receive(), "g#0#1");
    hearsNothing(fifth);
    // The sixth joins the fifth's room, which lists the two of them only.
    TestClient& sixth = announce(player(5));
    for (TestClient* c : {&fifth, &sixth}) {
        std::optional<std::string> list = c->receive();
        ASSERT_TRUE(list);
        EXPECT_EQ(roomListFields(*list), expectedRoomList({player(4), player(5)}));
    }
}

TEST_F(RoomsTest, AFriendCodeMeetsOnlyTheSameCode) {
    struct Case {
        std::string code;
        bool opensRoom;
        std::string joinsRoomOf;  // the code of the player whose room it joins
    };
    // In this order: "abc" opens, "" opens, "abd" opens, "ABC" opens (codes are exact),
    // then "abc" and "" join the rooms of their own codes.
    const std::vector<Case> cases = {{"abc", true, ""}, {"", true, ""},        {"abd", true, ""},
                                     {"ABC", true, ""}, {"abc", false, "abc"}, {"", false, ""}};
    std::map<std::string, std::vector<TestClient*>> rooms;
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("friend code \"" + c.code + "\"");
        TestClient& client = announce(player(k++, c.code));
        if (c.opensRoom) {
            EXPECT_EQ(client.receive(), "RoomCreated");
        } else {
            std::optional<std::string> list = client.receive();
            ASSERT_TRUE(list);
            EXPECT_EQ(list->rfind("Users&RoomInd2#", 0), 0u) << *list;
            ASSERT_EQ(rooms[c.code].size(), 1u);
            EXPECT_EQ(rooms[c.code][0]->receive(), list);
        }
        rooms[c.code].push_back(&client);
    }
    // No room heard of another's join.
    for (auto& [code, members] : rooms) {
        for (TestClient* c : members) hearsNothing(*c, 0.05);
    }
}

TEST_F(RoomsTest, XfullClosesTheRoomToNewcomersAndIsNotRelayed) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    ASSERT_TRUE(room[0]->send("xfull"));
    ASSERT_TRUE(room[0]->send("g#0#1"));
    // "g" is relayed, "xfull" before it was not.
    for (TestClient* c : room) EXPECT_EQ(c->receive(), "g#0#1");
    TestClient& late = announce(player(2));
    EXPECT_EQ(late.receive(), "RoomCreated");
    for (TestClient* c : room) hearsNothing(*c);
}

TEST_F(RoomsTest, APlayerWhoClosesLeavesTheOthersPlayingAndTheSeatIsNotGivenAgain) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1), player(2)});
    room[1]->close();
    ASSERT_TRUE(relay_->logShows("leaves room 1 (2 remain)"));
    ASSERT_TRUE(room[2]->send("dth#0#3#4"));
    EXPECT_EQ(room[0]->receive(), "dth#0#3#4");
    EXPECT_EQ(room[2]->receive(), "dth#0#3#4");
    // The room had three and lost one: a newcomer does not take the empty seat.
    TestClient& late = announce(player(3));
    EXPECT_EQ(late.receive(), "RoomCreated");
    hearsNothing(*room[0]);
}

TEST_F(RoomsTest, AnEmptyRoomIsRemovedAndANewcomerOpensAFreshOne) {
    TestClient& alone = announce(player(0));
    EXPECT_EQ(alone.receive(), "RoomCreated");
    alone.close();
    ASSERT_TRUE(relay_->logShows("room 1 removed"));
    TestClient& next = announce(player(1));
    EXPECT_EQ(next.receive(), "RoomCreated");
    // Room 2: nobody is left over in room 1 to hear of it.
    ASSERT_TRUE(relay_->logShows("room 2 opened"));
    std::vector<TestClient*> pair = {&next, &announce(player(2))};
    for (TestClient* c : pair) {
        std::optional<std::string> list = c->receive();
        ASSERT_TRUE(list);
        EXPECT_EQ(roomListFields(*list), expectedRoomList({player(1), player(2)}));
    }
}

TEST_F(RoomsTest, LeftEndsThePlayersConnectionAndTheOthersHearNothingOfIt) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    ASSERT_TRUE(room[1]->send("left"));
    EXPECT_EQ(room[1]->closedWith(), 1000);
    hearsNothing(*room[0]);
    ASSERT_TRUE(room[0]->send("g#0#7"));
    EXPECT_EQ(room[0]->receive(), "g#0#7");
}

TEST_F(RoomsTest, ASecondCreateFromASeatedPlayerChangesNothing) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    ASSERT_TRUE(room[1]->send(createText(player(1))));
    for (TestClient* c : room) hearsNothing(*c);
    TestClient& third = announce(player(2));
    std::optional<std::string> list = third.receive();
    ASSERT_TRUE(list);
    EXPECT_EQ(roomListFields(*list), expectedRoomList({player(0), player(1), player(2)}));
}

}  // namespace
}  // namespace relaytest
