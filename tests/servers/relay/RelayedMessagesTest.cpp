#include <thread>
#include <utility>

#include "RelayFixture.hpp"

namespace relaytest {
namespace {

class RelayedMessagesTest : public RelayTest {};

TEST_F(RelayedMessagesTest, EveryMessageReachesTheWholeRoomUnchangedSenderIncluded) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1), player(2), player(3)});
    // Messages the game sends, odd ones included, each from a seat that may send it (seat
    // messages and the start come from the room's creator).
    const std::vector<std::pair<std::size_t, std::string>> sent = {{0, "dth#0#3#4"},
                                                                   {1, "dfp#0#3#4#1"},
                                                                   {0, "usr_1#a#b#1#2#3#4#id-a#1"},
                                                                   {0, "sg#0#1#1"},
                                                                   {2, "chtN#2#سلام دوست"},
                                                                   {3, "Qm#3#-4"},
                                                                   {2, "unknown#x"},
                                                                   {3, ""},
                                                                   {0, "g"},
                                                                   {1, "tde#9#x#y"}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto& [from, text] = sent[i];
        ASSERT_TRUE(room[from]->send(text));
        for (TestClient* c : room) EXPECT_EQ(c->receive(), text) << "message " << i;
    }
}

// The creator seats the others by user id; from then on a client that names another
// player's seat is not heard, and cannot make that player's client hang up with an "lfw".
TEST_F(RelayedMessagesTest, AMessageForAnotherPlayersSeatReachesNobody) {
    std::vector<Player> players = {player(0), player(1), player(2), player(3)};
    std::vector<TestClient*> room = fullRoom(players);
    const std::vector<std::string> seating = {
        "usr_1#name-0#name-1#10#11#40#41#id-0#id-1",
        "usr_2#name-0#name-1#name-2#10#11#12#40#41#42#id-0#id-1#id-2",
        "usr_3#name-0#name-1#name-2#name-3#10#11#12#13#40#41#42#43#id-0#id-1#id-2#id-3",
        "sg#0#0#0"};
    for (const std::string& text : seating) {
        ASSERT_TRUE(room[0]->send(text));
        for (TestClient* c : room) EXPECT_EQ(c->receive(), text);
    }
    // Seat 2 forges a tick and a choice for seat 1, and declares seat 1 lost.
    for (const char* forged : {"g#1#7", "dfp#0#6#1#1", "lfw#1"}) {
        ASSERT_TRUE(room[2]->send(forged));
    }
    // Seat 1 speaks for itself, and is heard after the forgeries.
    ASSERT_TRUE(room[1]->send("g#1#7"));
    for (TestClient* c : room) EXPECT_EQ(c->receive(), "g#1#7");
    for (TestClient* c : room) hearsNothing(*c, 0.05);
    EXPECT_TRUE(relay_->logShows("connection 3: dropped a lfw that is not its to send"));
    // Once seat 1's player has gone, its seat may be declared lost.
    room[1]->close();
    ASSERT_TRUE(room[2]->send("lfw#1"));
    for (std::size_t s : {0u, 2u, 3u}) EXPECT_EQ(room[s]->receive(), "lfw#1") << "seat " << s;
}

TEST_F(RelayedMessagesTest, SendersInterleavingAllSeeOneAndTheSameOrder) {
    start({"--rate", "0"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1), player(2), player(3)});
    constexpr int kEach = 60;
    const std::vector<std::vector<std::string>> seen = sendAtOnce(room, kEach);
    for (std::size_t s = 0; s < room.size(); ++s) {
        ASSERT_EQ(seen[s].size(), 4u * kEach) << "seat " << s;
        EXPECT_EQ(seen[s], seen[0]) << "seat " << s << " saw another order";
    }
    // Each sender's own messages keep the order they were sent in.
    std::vector<int> next(4, 0);
    for (const std::string& text : seen[0]) {
        int sender = text[2] - '0';
        ASSERT_EQ(text, "g#" + std::to_string(sender) + "#" + std::to_string(next[sender]));
        ++next[sender];
    }
}

TEST_F(RelayedMessagesTest, RoomsDoNotHearEachOther) {
    std::vector<TestClient*> first = fullRoom({player(0), player(1), player(2), player(3)});
    std::vector<TestClient*> second = fullRoom({player(4), player(5)});
    ASSERT_TRUE(second[1]->send("dfp#1#6#2#1"));
    ASSERT_TRUE(first[2]->send("dfp#0#5#1#2"));
    for (TestClient* c : second) EXPECT_EQ(c->receive(), "dfp#1#6#2#1");
    for (TestClient* c : first) EXPECT_EQ(c->receive(), "dfp#0#5#1#2");
    for (TestClient* c : first) hearsNothing(*c, 0.05);
    for (TestClient* c : second) hearsNothing(*c, 0.05);
}

}  // namespace
}  // namespace relaytest
