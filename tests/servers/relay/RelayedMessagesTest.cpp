#include <thread>

#include "RelayFixture.hpp"

namespace relaytest {
namespace {

class RelayedMessagesTest : public RelayTest {};

TEST_F(RelayedMessagesTest, EveryMessageReachesTheWholeRoomUnchangedSenderIncluded) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1), player(2), player(3)});
    // Messages the game sends, odd ones included: the relay reads none of them.
    const std::vector<std::string> texts = {"dth#0#3#4",
                                            "dfp#0#3#4#1",
                                            "usr_1#a#b#1#2#3#4#id-a#1",
                                            "sg#0#1#1",
                                            "chtN#2#سلام دوست",
                                            "Qm#3#-4",
                                            "unknown#x",
                                            "",
                                            "g",
                                            "tde#9#x#y"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(room[i % 4]->send(texts[i]));
        for (TestClient* c : room) EXPECT_EQ(c->receive(), texts[i]) << "message " << i;
    }
}

TEST_F(RelayedMessagesTest, SendersInterleavingAllSeeOneAndTheSameOrder) {
    start({"--rate", "0"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1), player(2), player(3)});
    constexpr int kEach = 60;
    std::vector<std::vector<std::string>> seen(room.size());
    std::vector<std::thread> seats;
    for (std::size_t s = 0; s < room.size(); ++s) {
        seats.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                room[s]->send("g#" + std::to_string(s) + "#" + std::to_string(i));
            }
            seen[s] = room[s]->receiveMany(4 * kEach);
        });
    }
    for (std::thread& t : seats) t.join();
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
