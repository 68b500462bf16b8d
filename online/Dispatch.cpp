// The frame's one message: read by the protocol library, then handed on. A text the library
// cannot read (an unknown name, a short or malformed message, a seat outside 0 to 3) is
// dropped whole and the session goes on.

#include <variant>

#include "online/Server.hpp"
#include "online/SessionHandler.hpp"

namespace game {

bool Server::dispatchOne() {
    std::optional<std::string> text = Qws->pop();
    if (!text) return false;
    if (std::optional<online::Message> message = online::parseMessage(*text))
        std::visit([this](const auto& m) { handle(m); }, *message);
    return true;
}

// --- Relayed moves: every device applies them as they come back, the sender too ---

void Server::handle(const online::Throw& m) {
    if (handler) handler->throwDice(m);
}

void Server::handle(const online::DieChoice& m) {
    if (handler) handler->chooseDie(m);
}

void Server::handle(const online::TurnExpired& m) {
    if (handler) handler->turnExpired(m.seat);
}

void Server::handle(const online::RandomOutcome& m) {
    if (handler) handler->randomOutcome(m);
}

void Server::handle(const online::Alive& m) {
    if (handler) handler->aliveHeard(m.seat, m.tick);
}

void Server::handle(const online::ChatLine& m) {
    if (handler) handler->chatLine(m);
}

void Server::handle(const online::PhraseSticker& m) {
    if (handler) handler->phraseSticker(m);
}

void Server::handle(const online::EmojiSticker& m) {
    if (handler) handler->emojiSticker(m);
}

void Server::handle(const online::Typing& m) {
    if (handler) handler->typing(m);
}

// "left" and "xfull" passed back by the relay.
void Server::handle(const online::Ignored&) {
}

}  // namespace game
