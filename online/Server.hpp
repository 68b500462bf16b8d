#pragma once

// The game-server session of a game scene, and the seat table: who sits where in the current
// match. The seat table is class-level so that it outlives scenes; the menu, the scene
// controller and the session all read and write it directly, in offline play as well.
//
// The session connection itself is only a seam for now: what would go out is handed to an
// installable sink and kept in `sent`.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class Server final : public engine::Component {
public:
    using Sink = std::function<void(const std::string&)>;

    // --- Seat table (indices are seats 0 to 3) ---
    // This device's seat; -1 while not seated.
    static inline int Myturn = -1;
    // The seat that hosts: drives the computer seats and ends expired turns.
    static inline int hostid = 0;
    static inline std::array<std::string, 4> username{};
    static inline std::array<int, 4> userimg{};
    static inline std::array<int, 4> diceimg{};
    // A computer seat's id is its seat number as text.
    static inline std::array<std::string, 4> usersid{};
    // Taken by a person or a computer seat.
    static inline std::array<bool, 4> full{};
    static inline std::array<bool, 4> AiPlayer{};
    // Identities a computer seat takes in seat 1, 2 and 3; the menu fetches the names.
    static inline std::string Aiusername1, Aiusername2, Aiusername3;
    static inline int Aiuserimg1 = 0, Aiuserimg2 = 0, Aiuserimg3 = 0;
    static inline int AiDice1 = 0, AiDice2 = 0, AiDice3 = 0;
    // The game scene the last replay restarted.
    static inline std::string lastscene;

    // Back to the values the application starts with.
    static void resetSeatTable();

    // Clears the seats of the previous match and deals the computer seats fresh dice face
    // sets. The names and avatars prepared for computer seats, the dice face sets and user ids
    // of the seats and everything about seat 3 are kept on purpose: they were filled before
    // this scene started and the match still needs them.
    void sessionStart();

    void start() override;

    // --- Connection ---
    int connection = 0;  // 0 = not connected
    // Everything send() was asked to send, in order.
    std::vector<std::string> sent;

    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Without a sink the text goes nowhere (it is still kept in `sent`).
    void send(std::string text);
    void close();

private:
    Sink sink_;
};

}  // namespace game
