#pragma once

// Who may speak for which seat of a room. Every client acts on every relayed message, so a
// client that names a seat it does not hold could throw, choose, chat or tick for another
// player, and an "lfw" for a seat makes that seat's client hang up. The relay knows who is
// who: the room's creator is seat 0 and the host, and the host's seat messages ("usr_1" to
// "usr_3") name the user id of every seat, as each client announced it in its create; "sg"
// names the computer seats. From that:
//
// - Seat messages and "sg" come from the creator only.
// - A message that carries a seat ("g", "dfp", "Qd", "Qm", "Qp" and the chat messages) is
//   dropped when that seat is held by another client of the room that is still there. A
//   computer seat, a seat not given yet and a seat whose player has gone may be spoken for by
//   anybody: the host plays the computer seats, and the host changes when one goes silent.
// - "lfw" for a seat passes only while that seat's client is gone or has sent nothing for
//   kSilence: clients declare a seat lost after ten seconds without its alive ticks.
// - "tde" ends a turn that ran out and is the host's to send for any seat; "dth" names no
//   seat. Both pass.
// - What only the relay says ("RoomCreated", "GameStart", the room lists) never comes from a
//   client.
//
// Messages the protocol cannot read pass: every client drops them alike.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Messages.hpp"

namespace relay {

class SeatGuard {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kSilence = std::chrono::seconds(10);
    static constexpr std::size_t kSeats = 4;

    // A client joined the room under the user id of its create; the first one created it.
    void joined(std::uint64_t member, std::string userId, Clock::time_point now);
    void left(std::uint64_t member);
    // Whether `message` from `member` goes to the room. Every message counts as a sign of
    // life of its sender, and the creator's seat messages and "sg" teach the guard the seats.
    bool admit(std::uint64_t member, const online::Message& message, Clock::time_point now);

private:
    struct Member {
        std::uint64_t number = 0;
        std::string userId;
        Clock::time_point lastHeard;
    };

    Member* find(std::uint64_t member);
    const Member* holder(int seat) const;
    bool mayActFor(std::uint64_t member, int seat) const;
    bool lostMayPass(int seat, Clock::time_point now) const;
    void learn(const online::SeatMessage& m);
    bool holdsASeat(std::uint64_t member) const;

    std::vector<Member> members_;  // those still in the room, in joining order
    std::optional<std::uint64_t> creator_;
    std::array<std::optional<std::uint64_t>, kSeats> seats_;
    std::array<bool, kSeats> computer_{};
};

}  // namespace relay
