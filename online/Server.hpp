#pragma once

// The game-server session of a game scene, and the seat table: who sits where in the current
// match. The seat table is class-level so that it outlives scenes; the menu, the scene
// controller and the session all read and write it directly, in offline play as well.
//
// Online, the session opens one WebSocket connection, announces the player with "create",
// turns the room's messages into seats and hands every relayed move to the game through a
// SessionHandler. The connection's receiving thread only queues the texts; the frame update
// takes at most one of them per frame, so every device applies the moves one by one in the
// order the server relayed them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/net/WebSocket.hpp"
#include "online/MessageQueue.hpp"
#include "online/protocol/Messages.hpp"

namespace game {

class SessionHandler;

class Server final : public engine::Component {
public:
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

    // --- The session's own class-level values, sent in "create" ---
    static inline std::string state;  // the connection status shown in `ServerState`
    static inline int GameCode = 9, GameSize = 4, GameTableId = 0;
    static inline std::string UserName;
    static inline int MainAvatar = 0, GameAvatar = 0, GameRing = 0, DiceNum = 0;
    static inline std::string userId;
    static inline int ver = 1;
    static inline std::string friendRoomCode;
    static inline int teammatereq = 0;

    // The game server's endpoint (net.game_server), set by a program that read its settings;
    // empty: the setting's built-in default.
    static inline std::string gameServer;
    static std::string endpoint();

    // Back to the values the application starts with.
    static void resetSeatTable();

    // Clears the seats of the previous match and deals the computer seats fresh dice face
    // sets. The names and avatars prepared for computer seats, the dice face sets and user ids
    // of the seats and everything about seat 3 are kept on purpose: they were filled before
    // this scene started and the match still needs them.
    void sessionStart();
    // The session start of a game scene: the seat table as above and, online, the player's
    // identity from the profile and the connection.
    void prepareing();
    // Starts the connect sequence again (a retry after an error); nothing while the
    // connection is alive. Also callable by name, "OnStart", for a scene control.
    void OnStart();

    void onAttach() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;
    // A queued message is due in the very next frame.
    double nextEventIn() const override;

    // --- Connection ---
    int connection = 0;  // 0 until the connection reports open, then 1
    // Everything send() was asked to send, in order.
    std::vector<std::string> sent;
    std::unique_ptr<engine::WebSocket> ws;
    // The game, which the messages act on; set by the scene builder. Without one the session
    // keeps the seat table only and never connects.
    SessionHandler* handler = nullptr;

    // Sent when the connection is alive, dropped otherwise (and kept in `sent` either way).
    void send(std::string text);
    // Ends the connection: nothing more is sent, and nothing received is handled any more.
    void close();
    // Handles the oldest queued message; false when none was queued.
    bool dispatchOne();

private:
    engine::Routine connect(std::uint64_t attempt);
    void newConnection();
    void onOpen();
    void onError();
    void showState(std::string text);

    // One per message kind.
    void handle(const online::RoomCreated& m);
    void handle(const online::GameStart& m);
    void handle(const online::RoomList& m);
    void handle(const online::SeatMessage& m);
    void handle(const online::StartGame& m);
    void handle(const online::Throw& m);
    void handle(const online::DieChoice& m);
    void handle(const online::TurnExpired& m);
    void handle(const online::Alive& m);
    void handle(const online::Lost& m);
    void handle(const online::RandomOutcome& m);
    void handle(const online::ChatLine& m);
    void handle(const online::PhraseSticker& m);
    void handle(const online::EmojiSticker& m);
    void handle(const online::Typing& m);
    void handle(const online::Ignored& m);
    // The seat a newly joined user gets on the host; -1 when none is free.
    static int seatForNewcomer(int users);

    // Shared with the receiving thread, which may outlive this component for a moment.
    std::shared_ptr<MessageQueue> Qws = std::make_shared<MessageQueue>();
    // Which connection the callbacks belong to: a closed one's late callbacks are dropped.
    std::uint64_t attempt_ = 0;
    int seatLogged_ = -1;
    bool startHandled_ = false;  // "sg" has started this scene's match
};

}  // namespace game
