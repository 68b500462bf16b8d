#include "servers/relay/SeatGuard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace relay {
namespace {

using Clock = SeatGuard::Clock;
using std::chrono::seconds;

// Creator A (seat 0), B and C as the host seats them (seats 1 and 2) and a computer in
// seat 3, as a host sends it: each seat message with the data of seats 0 to K.
constexpr std::uint64_t kA = 1, kB = 2, kC = 3, kD = 4;
const Clock::time_point t0{};

const std::vector<std::string> kSeating = {
    "usr_1#a#b#1#2#0#0#id-a#id-b",
    "usr_2#a#b#c#1#2#3#0#0#0#id-a#id-b#id-c",
    "usr_3#a#b#c#bot#1#2#3#4#0#0#0#0#id-a#id-b#id-c#3",
    "sg#0#0#1",
};

bool admit(SeatGuard& guard, std::uint64_t from, const std::string& text, Clock::time_point at) {
    std::optional<online::Message> message = online::parseMessage(text);
    EXPECT_TRUE(message) << text;
    return message && guard.admit(from, *message, at);
}

SeatGuard seatedRoom() {
    SeatGuard guard;
    guard.joined(kA, "id-a", t0);
    guard.joined(kB, "id-b", t0);
    guard.joined(kC, "id-c", t0);
    for (const std::string& text : kSeating) EXPECT_TRUE(admit(guard, kA, text, t0)) << text;
    return guard;
}

TEST(SeatGuardTest, AClientSpeaksForItsOwnSeatAndTheComputersButNotForAnotherPlayer) {
    struct Case {
        std::uint64_t from;
        std::string text;
        bool passes;
    };
    const std::vector<Case> cases = {
        {kB, "g#1#5", true},
        {kC, "g#1#5", false},
        {kA, "g#1#5", false},
        {kC, "g#0#5", false},
        // The host throws, chooses and draws for the computer; after a hand-over any seat may.
        {kA, "g#3#5", true},
        {kA, "dfp#0#3#4#3", true},
        {kC, "Qp#3#2", true},
        {kC, "dfp#0#3#4#2", true},
        {kB, "dfp#0#3#4#2", false},
        {kB, "Qm#1#-3", true},
        {kA, "Qd#1", false},
        {kC, "Qp#2#4", true},
        {kB, "chtN#2#hi", false},
        {kB, "chtN#1#hi", true},
        {kA, "chtxt#1#3", false},
        {kC, "chemj#0#2", false},
        {kC, "chttyp#1", false},
        {kC, "clrcht#2", true},
        // The host ends anybody's turn that ran out; a throw names no seat.
        {kA, "tde#1", true},
        {kC, "tde#0", true},
        {kB, "dth#0#3#4", true},
        // Only the creator seats players and starts the match.
        {kB, "usr_1#a#b#1#2#0#0#id-a#id-b", false},
        {kC, "sg#0#0#0", false},
        // What only the relay says.
        {kB, "RoomCreated", false},
        {kC, "GameStart", false},
        {kB, "Users&RoomInd2#a#b#1#2#0#0#0#0#0#0#id-a#id-b", false},
        // A seat everybody has heard from lately is not lost; a computer seat may be named.
        {kA, "lfw#1", false},
        {kB, "lfw#0", false},
        {kB, "lfw#1", false},
        {kA, "lfw#3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " from connection " + std::to_string(c.from));
        SeatGuard guard = seatedRoom();
        EXPECT_EQ(admit(guard, c.from, c.text, t0 + seconds(1)), c.passes);
    }
}

TEST(SeatGuardTest, LostPassesOnlyOnceTheSeatHasBeenSilentOrItsPlayerHasGone) {
    SeatGuard guard = seatedRoom();
    // B ticks at 5 s; A says nothing after the seating.
    EXPECT_TRUE(admit(guard, kB, "g#1#5", t0 + seconds(5)));
    EXPECT_FALSE(admit(guard, kC, "lfw#1", t0 + seconds(14)));
    EXPECT_TRUE(admit(guard, kC, "lfw#1", t0 + seconds(15)));
    // The host, silent since the seating, may be declared lost by the others.
    EXPECT_TRUE(admit(guard, kC, "lfw#0", t0 + seconds(15)));
    // A host silent no more is not.
    EXPECT_TRUE(admit(guard, kA, "g#0#16", t0 + seconds(16)));
    EXPECT_FALSE(admit(guard, kC, "lfw#0", t0 + seconds(16)));
    // C leaves: its seat may be declared lost, and spoken for by whoever hosts now.
    guard.left(kC);
    EXPECT_TRUE(admit(guard, kB, "lfw#2", t0 + seconds(17)));
    EXPECT_TRUE(admit(guard, kB, "dfp#1#2#6#2", t0 + seconds(17)));
    EXPECT_FALSE(admit(guard, kB, "dfp#1#2#6#0", t0 + seconds(17)));
}

TEST(SeatGuardTest, SeatsGoByUserIdInJoiningOrderAndOnlyPeopleHoldThem) {
    SeatGuard guard;
    // Two clients with one user id (two windows of one profile): the host seats them in
    // joining order, and each holds the seat it was given.
    guard.joined(kA, "id-a", t0);
    guard.joined(kB, "id-x", t0);
    guard.joined(kC, "id-x", t0);
    guard.joined(kD, "id-d", t0);
    // Before the host has given seat 1, nobody holds it.
    EXPECT_TRUE(admit(guard, kC, "g#1#1", t0));
    ASSERT_TRUE(admit(guard, kA, "usr_1#a#x#1#2#0#0#id-a#id-x", t0));
    ASSERT_TRUE(admit(guard, kA, "usr_2#a#x#x#1#2#3#0#0#0#id-a#id-x#id-x", t0));
    ASSERT_TRUE(admit(guard, kA, "usr_3#a#x#x#d#1#2#3#4#0#0#0#0#id-a#id-x#id-x#id-d", t0));
    EXPECT_TRUE(admit(guard, kB, "g#1#1", t0));
    EXPECT_FALSE(admit(guard, kC, "g#1#1", t0));
    EXPECT_TRUE(admit(guard, kC, "g#2#1", t0));
    EXPECT_FALSE(admit(guard, kB, "g#2#1", t0));
    EXPECT_TRUE(admit(guard, kD, "dfp#0#1#1#3", t0));
    EXPECT_FALSE(admit(guard, kA, "dfp#0#1#1#3", t0));
    // Once "sg" says the computer plays seat 3 after all, anybody may act for it.
    ASSERT_TRUE(admit(guard, kA, "sg#0#0#1", t0));
    EXPECT_TRUE(admit(guard, kA, "dfp#0#1#1#3", t0));
}

}  // namespace
}  // namespace relay
