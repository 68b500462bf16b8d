#include "SequenceCheck.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace load {
namespace {

struct Delivery {
    int member;
    int sender;
    std::uint32_t seq;
};

// Every member of a room of four receives, in this order, message 1 and 2 of seat 0 and
// message 1 of seat 1: what a sound relay delivers.
std::vector<Delivery> soundRoom() {
    std::vector<Delivery> all;
    for (int member = 0; member < 4; ++member) {
        all.push_back({member, 0, 1});
        all.push_back({member, 0, 2});
        all.push_back({member, 1, 1});
    }
    return all;
}

const std::vector<std::uint32_t> kSent = {2, 1, 0, 0};

Violations check(const std::vector<Delivery>& deliveries) {
    RoomSequenceCheck room(4);
    for (const Delivery& d : deliveries) room.received(d.member, d.sender, d.seq);
    return room.finish(kSent);
}

TEST(RoomSequenceCheck, ASoundRoomHasNoViolation) {
    EXPECT_EQ(check(soundRoom()).total(), 0);
    // Members may lag each other: here all take their first message, then all their second.
    std::vector<Delivery> inRounds;
    for (int round = 0; round < 3; ++round) {
        for (int member = 0; member < 4; ++member)
            inRounds.push_back(soundRoom()[member * 3 + round]);
    }
    EXPECT_EQ(check(inRounds).total(), 0);
}

struct Fault {
    std::string name;
    std::vector<Delivery> deliveries;
    Violations expected;
};

TEST(RoomSequenceCheck, CountsEachFaultOfADelivery) {
    auto without = [](std::size_t index) {
        std::vector<Delivery> d = soundRoom();
        d.erase(d.begin() + static_cast<long>(index));
        return d;
    };
    std::vector<Delivery> duplicated = soundRoom();
    duplicated.insert(duplicated.begin() + 5, {1, 0, 2});
    std::vector<Delivery> reordered = soundRoom();
    std::swap(reordered[6], reordered[7]);  // member 2: seat 0's 2 before its 1
    std::vector<Delivery> interleaved = soundRoom();
    std::swap(interleaved[10], interleaved[11]);  // member 3: seat 1's 1 before seat 0's 2
    std::vector<Delivery> foreign = soundRoom();
    foreign.push_back({2, 7, 1});  // a seat no room has

    const std::vector<Fault> faults = {
        // Member 1 then sees seat 1's message where the others saw seat 0's second.
        {"a message lost in the middle", without(4), {.lost = 1, .misordered = 1}},
        {"the last message lost", without(11), {.lost = 1}},
        {"a message delivered twice", duplicated, {.duplicated = 1}},
        {"one sender's messages swapped", reordered, {.reordered = 1}},
        {"two senders' messages in another order", interleaved, {.misordered = 1}},
        {"a message of nobody in the room", foreign, {.misordered = 1}},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        Violations v = check(f.deliveries);
        EXPECT_EQ(v.lost, f.expected.lost);
        EXPECT_EQ(v.duplicated, f.expected.duplicated);
        EXPECT_EQ(v.reordered, f.expected.reordered);
        EXPECT_EQ(v.misordered, f.expected.misordered);
    }
}

TEST(RoomSequenceCheck, MessagesStillOnTheirWayCountOnlyWhenTheRoomIsChecked) {
    RoomSequenceCheck room(4);
    room.received(0, 0, 1);
    room.received(0, 0, 3);  // 2 may yet come
    EXPECT_EQ(room.found().total(), 0);
    EXPECT_EQ(room.finish({3, 0, 0, 0}).lost, 1 + 3 * 3);  // member 0 misses 2, the others all
    room.received(0, 0, 2);
    EXPECT_EQ(room.found().reordered, 1);
}

}  // namespace
}  // namespace load
