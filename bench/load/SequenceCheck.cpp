/*
 * Checks a room's deliveries in two stages. A message is first held against the numbers its
 * receiver already has from that sender; only the expected next one goes on to be compared with
 * the interleaving the other members saw. A member that fails either stage leaves the second for
 * good, while its streams are still checked. Messages that never came are added by finish(), which
 * needs the senders' final counts.
 */
#include "SequenceCheck.hpp"

#include <algorithm>

namespace load {

namespace {

// Bounds the work and memory of one jump, since inSenderOrder() stores an entry for every number
// passed over.
constexpr std::uint32_t kLongestGap = 1u << 16;

}  // namespace

Violations& Violations::operator+=(const Violations& o) {
    lost += o.lost;
    duplicated += o.duplicated;
    reordered += o.reordered;
    misordered += o.misordered;
    return *this;
}

RoomSequenceCheck::RoomSequenceCheck(int members)
    : members_(members),
      streams_(static_cast<std::size_t>(members * members)),
      position_(static_cast<std::size_t>(members), 0),
      inStep_(static_cast<std::size_t>(members), true) {
}

RoomSequenceCheck::Stream& RoomSequenceCheck::stream(int member, int sender) {
    return streams_[static_cast<std::size_t>(member * members_ + sender)];
}

void RoomSequenceCheck::received(int member, int sender, std::uint32_t seq) {
    if (member < 0 || member >= members_ || sender < 0 || sender >= members_ || seq == 0) {
        // Nobody of this room sent it: a message of another room, or a forged one.
        ++found_.misordered;
        return;
    }
    if (!inSenderOrder(stream(member, sender), seq)) {
        inStep_[static_cast<std::size_t>(member)] = false;
        // The member that just dropped out may have been the slowest, the one that kept old
        // entries in order_.
        forgetSeenByAll();
        return;
    }
    // Seat and number are packed into one comparable value: seat 2, number 5 becomes 0x200000005.
    checkRoomOrder(member, (static_cast<std::uint64_t>(sender) << 32) | seq);
}

// With last = 3, receiving 6 stores 4 and 5 as skipped and counts nothing yet. A later 4 is
// reordered, a second 4 is duplicated, and a 5 that never comes is lost in finish(). The gap
// itself already returns false, so the member leaves the room comparison.
bool RoomSequenceCheck::inSenderOrder(Stream& s, std::uint32_t seq) {
    if (seq == s.last + 1) {
        s.last = seq;
        return true;
    }
    if (seq > s.last) {
        if (seq - s.last > kLongestGap) {
            // No load run loses that many of one sender's messages: the number is garbage.
            ++found_.misordered;
            return false;
        }
        for (std::uint32_t gap = s.last + 1; gap < seq; ++gap) s.skipped.insert(gap);
        s.last = seq;
        return false;
    }
    // At or below the highest seen: late if it was skipped, else seen before.
    if (s.skipped.erase(seq) > 0) {
        ++found_.reordered;
    } else {
        ++found_.duplicated;
    }
    return false;
}

void RoomSequenceCheck::checkRoomOrder(int member, std::uint64_t message) {
    const auto m = static_cast<std::size_t>(member);
    if (!inStep_[m]) return;
    // position_ counts from the room's first message, order_ only from orderStart_. The difference
    // cannot go below zero for a member in step, because forgetSeenByAll() stops at the slowest of
    // them.
    const std::size_t at = position_[m]++ - orderStart_;
    // The first member to get this far sets the order that the others are measured by.
    if (at == order_.size()) {
        order_.push_back(message);
    } else if (order_[at] != message) {
        ++found_.misordered;
        inStep_[m] = false;
    }
    forgetSeenByAll();
}

void RoomSequenceCheck::forgetSeenByAll() {
    // Starting from the end means that with no member left in step the whole queue is dropped.
    std::size_t seenByAll = orderStart_ + order_.size();
    for (std::size_t m = 0; m < position_.size(); ++m) {
        if (inStep_[m]) seenByAll = std::min(seenByAll, position_[m]);
    }
    while (orderStart_ < seenByAll) {
        order_.pop_front();
        ++orderStart_;
    }
}

// Adds the holes below the highest number received and the missing tail. With 10 sent, last = 8
// and 5 still skipped, that is 1 + 2 = 3 lost. It works on a copy, so found_ stays as it was.
Violations RoomSequenceCheck::finish(const std::vector<std::uint32_t>& sent) const {
    Violations v = found_;
    for (int member = 0; member < members_; ++member) {
        for (int sender = 0; sender < members_ && sender < static_cast<int>(sent.size());
             ++sender) {
            const Stream& s = streams_[static_cast<std::size_t>(member * members_ + sender)];
            const std::uint32_t expected = sent[static_cast<std::size_t>(sender)];
            v.lost += static_cast<long>(s.skipped.size());
            if (s.last < expected) v.lost += expected - s.last;
        }
    }
    return v;
}

}  // namespace load
