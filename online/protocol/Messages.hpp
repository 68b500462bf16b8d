#pragma once

// Every message a client reads from the game server, as values, and every relayed message a
// client sends, built from them. One place holds every layout, so the game never writes a
// "#" itself and the relay shares the same reading.
//
// A message that is too short, holds a number field that does not parse or names a seat
// outside 0 to 3 is dropped whole: parseMessage gives null, and nobody acts on a part of it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "online/protocol/RoomList.hpp"

namespace online {

// --- From the server ---
struct RoomCreated {};
struct GameStart {};
// "Users&RoomInd2" … "Users&RoomInd4".
struct RoomList {
    RoomListNewest list;
};

// --- Relayed between clients ---
struct SeatEntry {
    std::string name;
    int avatar = 0;
    int dice = 0;
    std::string userId;
};
// "usr_1" … "usr_3": seat K given away, with the data of seats 0 to K.
struct SeatMessage {
    int seat = 1;
    std::vector<SeatEntry> seats;  // seat + 1 entries
};
// "sg": the match starts; which of seats 1 to 3 the computer plays.
struct StartGame {
    std::array<bool, 3> computer{};
};
// "dth": a throw, rolled after `wait` seconds.
struct Throw {
    float wait = 0;  // 0 to 5 s; a longer wait is not a throw any client makes
    int die0 = 1;
    int die1 = 1;
};
// "dfp": the die a seat walks first.
struct DieChoice {
    int die = 0;  // 0 or 1
    int chosen = 1;
    int other = 1;
    int seat = 0;
};
// "tde": the seat's turn time ran out.
struct TurnExpired {
    int seat = 0;
};
// "g": an alive tick.
struct Alive {
    int seat = 0;
    int tick = 0;
};
// "lfw": a seat declared lost.
struct Lost {
    int seat = 0;
};
// "Qd", "Qm", "Qp": the outcome of a random square. Qd moves nobody (steps 0); Qm walks back
// 1 to 5 squares (steps -5 to -1) and Qp forward 1 to 5.
struct RandomOutcome {
    enum class Kind { Qd, Qm, Qp };
    Kind kind = Kind::Qd;
    int seat = 0;
    int steps = 0;
};
// "chtN": a typed line, already shaped for display.
struct ChatLine {
    int seat = 0;
    std::string text;
};
// "chtxt": a phrase sticker, 0 to 21.
struct PhraseSticker {
    int seat = 0;
    int phrase = 0;
};
// "chemj": an emoji sticker.
struct EmojiSticker {
    int seat = 0;
    int emoji = 0;
};
// "chttyp" and "clrcht": the seat is typing, or stopped.
struct Typing {
    int seat = 0;
    bool typing = true;
};
// "left" and "xfull" come back from relays that pass them on; clients ignore them.
struct Ignored {};

using Message = std::variant<RoomCreated, GameStart, RoomList, SeatMessage, StartGame, Throw,
                             DieChoice, TurnExpired, Alive, Lost, RandomOutcome, ChatLine,
                             PhraseSticker, EmojiSticker, Typing, Ignored>;

// Null for an unknown name or a malformed message (see above).
std::optional<Message> parseMessage(std::string_view text);

// --- Built by clients ---
std::string encode(const SeatMessage& m);
std::string encode(const StartGame& m);
std::string encode(const Throw& m);
std::string encode(const DieChoice& m);
std::string encode(const TurnExpired& m);
std::string encode(const Alive& m);
std::string encode(const Lost& m);
std::string encode(const RandomOutcome& m);
// The line goes out as typed: a "#" in it cuts what the receivers read there.
std::string encode(const ChatLine& m);
std::string encode(const PhraseSticker& m);
std::string encode(const EmojiSticker& m);
std::string encode(const Typing& m);

inline constexpr std::string_view kRoomFull = "xfull";
inline constexpr std::string_view kLeft = "left";

}  // namespace online
