// The session's life: the session start of a game scene, the connect sequence, the
// connection's open and error reports, the frame update that takes the queued messages one
// by one, and the close when the scene ends.

#include "engine/core/Engine.hpp"
#include "online/Server.hpp"
#include "online/SessionHandler.hpp"
#include "online/protocol/Create.hpp"

namespace game {

namespace {
// How long the client waits for the server's answers.
constexpr double kResponseWaitSeconds = 10;
}  // namespace

void Server::onAttach() {
    registerCall("OnStart", [this] { OnStart(); });
}

void Server::start() {
    prepareing();
}

void Server::prepareing() {
    sessionStart();
    if (!handler || !handler->onlineMode()) return;
    // Only "create" reads these, so only online are they copied: a profile that has no id yet
    // makes one up on its first read, from the game's random source, and a local match must
    // not draw differently for it.
    const LocalPlayer me = handler->localPlayer();
    UserName = me.name;
    MainAvatar = me.avatar;
    userId = me.userId;
    DiceNum = me.dice;
    showState("connecting to server");
    newConnection();
}

void Server::OnStart() {
    if (!handler || (ws && ws->isAlive())) return;
    newConnection();
}

void Server::newConnection() {
    close();
    ws = engine().webSockets().open(kResponseWaitSeconds);
    startRoutine(connect(attempt_));
}

engine::Routine Server::connect(std::uint64_t attempt) {
    co_await engine::seconds(1.0f);
    if (attempt != attempt_ || !ws) co_return;  // closed or replaced meanwhile
    engine::WebSocket::Handlers handlers;
    handlers.open = [this, attempt] {
        if (attempt == attempt_) onOpen();
    };
    handlers.error = [this, attempt](const std::string&) {
        if (attempt == attempt_) onError();
    };
    // The receiving thread touches nothing but the queue, which it shares.
    handlers.message = [queue = Qws](std::string text) { queue->push(std::move(text)); };
    ws->connect(endpoint(), std::move(handlers));
}

void Server::onOpen() {
    showState("waiting for opponent");
    connection = 1;
    online::CreateRequest create;
    create.gameCode = GameCode;
    create.gameSize = GameSize;
    create.gameTableId = GameTableId;
    create.userName = UserName;
    create.mainAvatar = MainAvatar;
    create.gameAvatar = GameAvatar;
    create.gameRing = GameRing;
    create.diceNum = DiceNum;
    create.userId = userId;
    create.ver = ver;
    create.friendRoomCode = friendRoomCode;
    create.teammatereq = teammatereq;
    send(online::buildCreate(create));
}

void Server::onError() {
    if (!handler || handler->againstComputer()) return;
    showState("error in connecting");
    handler->showDisconnected();
}

void Server::showState(std::string text) {
    state = std::move(text);
    if (handler) handler->showState(state);
}

void Server::update(float) {
    dispatchOne();
}

double Server::nextEventIn() const {
    return Qws->empty() ? engine::Component::nextEventIn() : 0;
}

void Server::onDestroy() {
    if (ws && ws->isAlive()) ws->close();
    ++attempt_;
}

}  // namespace game
