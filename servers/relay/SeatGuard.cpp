/*
 * Decides whether a client's message may reach its room, from the list of members present and the
 * member number recorded for each seat. The first to join becomes the creator and takes seat 0;
 * the creator's seat messages fill the other seats through learn(), and its start message marks
 * the computer seats. admit() chooses the rule by message type, and the rules for a seat look up
 * its client through holder().
 */
#include "servers/relay/SeatGuard.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace relay {

namespace {

// The seat a message speaks for, when it carries one that only its holder may use.
template <typename M>
std::optional<int> ownSeatOf(const M& m) {
    using T = std::decay_t<M>;
    if constexpr (std::is_same_v<T, online::DieChoice> || std::is_same_v<T, online::Alive> ||
                  std::is_same_v<T, online::RandomOutcome> || std::is_same_v<T, online::ChatLine> ||
                  std::is_same_v<T, online::PhraseSticker> ||
                  std::is_same_v<T, online::EmojiSticker> || std::is_same_v<T, online::Typing>) {
        return m.seat;
    } else {
        return std::nullopt;
    }
}

template <typename M>
constexpr bool fromTheRelayOnly() {
    using T = std::decay_t<M>;
    return std::is_same_v<T, online::RoomCreated> || std::is_same_v<T, online::GameStart> ||
           std::is_same_v<T, online::RoomList>;
}

}  // namespace

void SeatGuard::joined(std::uint64_t member, std::string userId, Clock::time_point now) {
    // Joining counts as being heard, so a new member has the full kSilence before its seat can be
    // declared lost.
    members_.push_back({member, std::move(userId), now});
    if (!creator_) {
        creator_ = member;
        seats_[0] = member;
    }
}

// seats_ and creator_ keep the number of a member that left. holder() then finds no such member
// and the seat counts as free, while no later member becomes creator.
void SeatGuard::left(std::uint64_t member) {
    std::erase_if(members_, [&](const Member& m) { return m.number == member; });
}

SeatGuard::Member* SeatGuard::find(std::uint64_t member) {
    auto found = std::find_if(members_.begin(), members_.end(),
                              [&](const Member& m) { return m.number == member; });
    return found == members_.end() ? nullptr : &*found;
}

// Null for an unassigned seat, a computer seat and a seat whose member has left. `seat` indexes
// the arrays directly, so it has to be 0 to 3.
const SeatGuard::Member* SeatGuard::holder(int seat) const {
    const auto& held = seats_[static_cast<std::size_t>(seat)];
    if (!held || computer_[static_cast<std::size_t>(seat)]) return nullptr;
    auto found = std::find_if(members_.begin(), members_.end(),
                              [&](const Member& m) { return m.number == *held; });
    return found == members_.end() ? nullptr : &*found;
}

bool SeatGuard::mayActFor(std::uint64_t member, int seat) const {
    const Member* h = holder(seat);
    return !h || h->number == member;
}

bool SeatGuard::lostMayPass(int seat, Clock::time_point now) const {
    const Member* h = holder(seat);
    return !h || now - h->lastHeard >= kSilence;
}

bool SeatGuard::holdsASeat(std::uint64_t member) const {
    return std::any_of(seats_.begin(), seats_.end(),
                       [&](const auto& held) { return held == member; });
}

void SeatGuard::learn(const online::SeatMessage& m) {
    for (std::size_t s = 1; s < m.seats.size() && s < kSeats; ++s) {
        const std::string& id = m.seats[s].userId;
        const Member* now = holder(static_cast<int>(s));
        // A repeated seat message leaves matching seats alone, so two clients with the same user
        // id do not swap places.
        if (now && now->userId == id) continue;
        // Cleared before the search, so an id that matches nobody leaves the seat free. If members
        // 7 and 9 share an id and 7 holds seat 0, that id in seat 1 picks 9.
        seats_[s].reset();
        // Seats go in joining order, so the earliest newcomer with that id not seated yet.
        for (const Member& candidate : members_) {
            if (candidate.userId == id && !holdsASeat(candidate.number)) {
                seats_[s] = candidate.number;
                break;
            }
        }
    }
}

bool SeatGuard::admit(std::uint64_t member, const online::Message& message, Clock::time_point now) {
    // Updated before any rule runs, so a refused message counts too, and a client reporting its
    // own held seat as lost is measured at zero silence and refused.
    if (Member* from = find(member)) from->lastHeard = now;
    const bool fromCreator = creator_ == member;
    return std::visit(
        [&](const auto& m) -> bool {
            using T = std::decay_t<decltype(m)>;
            if constexpr (fromTheRelayOnly<T>()) {
                return false;
            } else if constexpr (std::is_same_v<T, online::SeatMessage>) {
                if (fromCreator) learn(m);
                return fromCreator;
            } else if constexpr (std::is_same_v<T, online::StartGame>) {
                if (fromCreator) {
                    // The message has no entry for seat 0: computer[0] is seat 1 and computer[2]
                    // is seat 3.
                    for (std::size_t s = 1; s < kSeats; ++s) computer_[s] = m.computer[s - 1];
                }
                return fromCreator;
            } else if constexpr (std::is_same_v<T, online::Lost>) {
                return lostMayPass(m.seat, now);
            } else if (std::optional<int> seat = ownSeatOf(m)) {
                return mayActFor(member, *seat);
            } else {
                return true;
            }
        },
        message);
}

}  // namespace relay
