#pragma once

// What the members of one room received from each other. A relay must hand every member each
// message of the room exactly once, each sender's messages in the order they were sent, and
// all members the same interleaving of the senders. Every message names its sender's seat
// and a sequence number that the sender counts up from 1.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace load {

struct Violations {
    long lost = 0;        // sent, never received (or not yet, when the room was checked)
    long duplicated = 0;  // received a second time
    long reordered = 0;   // one sender's messages received out of their order
    // A member whose sequence of the room's messages differs from another's: the senders
    // interleaved otherwise, a message lost in the middle, or one nobody in the room sent.
    long misordered = 0;

    long total() const { return lost + duplicated + reordered + misordered; }
    Violations& operator+=(const Violations& other);
};

class RoomSequenceCheck {
public:
    explicit RoomSequenceCheck(int members);

    // Member `member` received message `seq` (from 1) of seat `sender`.
    void received(int member, int sender, std::uint32_t seq);
    // When the room has stopped sending and its messages had their time to arrive: `sent`
    // holds how many messages each seat sent. What did not arrive by now counts as lost.
    Violations finish(const std::vector<std::uint32_t>& sent) const;

    const Violations& found() const { return found_; }

private:
    // One member's view of one sender.
    struct Stream {
        std::uint32_t last = 0;           // the highest sequence number received
        std::set<std::uint32_t> skipped;  // below `last`, not received (yet)
    };

    Stream& stream(int member, int sender);
    // Whether the message is the next of its sender's: anything else is counted here.
    bool inSenderOrder(Stream& s, std::uint32_t seq);
    void checkRoomOrder(int member, std::uint64_t message);
    void forgetSeenByAll();

    int members_;
    std::vector<Stream> streams_;  // member * members_ + sender
    Violations found_;
    // The room's order as its members see it, from the first message not yet seen by all.
    std::deque<std::uint64_t> order_;
    std::size_t orderStart_ = 0;         // index of order_.front() in the room's order
    std::vector<std::size_t> position_;  // per member: index of the next message it sees
    // Per member: whether it still follows the room's order. A member that lost or got a
    // message twice is counted once for that and compared no more.
    std::vector<bool> inStep_;
};

}  // namespace load
