#pragma once

// What the game-server session asks of the game. The session reads the messages and keeps the
// seat table; everything a message does to the board, the seats or the screen goes through
// this interface, which the game implements and the scene builder hands to the session. So
// the session never sees the rules, and a test can stand in for the game.
//
// Every call comes on the main thread, from the session's frame update or from the open and
// error work of the connection.

#include <array>
#include <string>

#include "online/protocol/Messages.hpp"

namespace game {

// The player as the profile holds them, for "create", seat 0 and finding the own seat.
struct LocalPlayer {
    std::string name;
    int avatar = 0;
    int dice = 0;
    std::string userId;
};

class SessionHandler {
public:
    virtual ~SessionHandler() = default;

    // --- What the session reads from the game ---
    virtual LocalPlayer localPlayer() const = 0;
    // The scene plays online (a connection is made).
    virtual bool onlineMode() const = 0;
    // The match runs against computer seats here: a connection error is then nobody's concern.
    virtual bool againstComputer() const = 0;
    // Marks the start message as sent; false when it had been already.
    virtual bool claimStart() = 0;

    // --- Relayed moves, applied by every device alike ---
    virtual void throwDice(const online::Throw& m) = 0;
    virtual void chooseDie(const online::DieChoice& m) = 0;
    virtual void turnExpired(int seat) = 0;
    virtual void randomOutcome(const online::RandomOutcome& m) = 0;
    virtual void aliveHeard(int seat, int tick) = 0;

    // --- Chat ---
    virtual void chatLine(const online::ChatLine& m) = 0;
    virtual void phraseSticker(const online::PhraseSticker& m) = 0;
    virtual void emojiSticker(const online::EmojiSticker& m) = 0;
    virtual void typing(const online::Typing& m) = 0;

    // --- The room and the match start ---
    // Shows the pieces (and waiting-room slots) of seats first to last.
    virtual void showPieces(int first, int last) = 0;
    // This device created the room: it fills free seats with computer seats over time.
    virtual void startFillingSeats() = 0;
    // A seat message gave this device its seat: the opponents' panels are laid out.
    virtual void seatedByRoom() = 0;
    // "sg": the match starts here (the start sequence)...
    virtual void startMatch() = 0;
    // ...and these of seats 1 to 3 are played by the computer.
    virtual void markComputerSeats(const std::array<bool, 3>& computer) = 0;

    // --- The connection ---
    virtual void showState(const std::string& text) = 0;
    virtual void showDisconnected() = 0;
    // The liveness rules dropped this device's seat: it stops playing for good (the session
    // closes the connection and shows why).
    virtual void localSeatLost() = 0;
};

}  // namespace game
