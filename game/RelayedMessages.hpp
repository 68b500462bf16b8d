#pragma once

// The game's side of the game-server session: what each message the session reads does to
// this scene's seats, dice, panels and controller. It sits on the controller's object; the
// scene builder hands it to the session.

#include <deque>
#include <variant>

#include "engine/core/Component.hpp"
#include "online/SessionHandler.hpp"
#include "online/protocol/Messages.hpp"

namespace game {

class Manager;
class player;

class RelayedMessages final : public engine::Component, public SessionHandler {
public:
    RelayedMessages() : engine::Component(Updates::No) {}

    Manager* manager = nullptr;

    // Relayed moves reach the devices at their own moments, and a device a little behind may
    // hear the next move before it has finished the one before (the next seat's throw while
    // this seat's piece still walks here). Each move therefore waits, in order, until this
    // device stands where its sender stood; the ones behind it wait too. The controller
    // applies what has become due every frame.
    void applyWaiting();
    bool moveDue() const { return !waiting_.empty() && readyFor(waiting_.front()); }
    std::size_t movesWaiting() const { return waiting_.size(); }

    LocalPlayer localPlayer() const override;
    bool onlineMode() const override;
    bool againstComputer() const override;
    bool claimStart() override;

    void throwDice(const online::Throw& m) override;
    void chooseDie(const online::DieChoice& m) override;
    void turnExpired(int seat) override;
    void randomOutcome(const online::RandomOutcome& m) override;
    void aliveHeard(int seat, int tick) override;

    void chatLine(const online::ChatLine& m) override;
    void phraseSticker(const online::PhraseSticker& m) override;
    void emojiSticker(const online::EmojiSticker& m) override;
    void typing(const online::Typing& m) override;

    void showPieces(int first, int last) override;
    void startFillingSeats() override;
    void seatedByRoom() override;
    void startMatch() override;
    void markComputerSeats(const std::array<bool, 3>& computer) override;

    void showState(const std::string& text) override;
    void showDisconnected() override;
    void localSeatLost() override;

private:
    using Move =
        std::variant<online::Throw, online::DieChoice, online::TurnExpired, online::RandomOutcome>;
    std::deque<Move> waiting_;

    void relay(Move move);
    bool readyFor(const Move& move) const;
    void apply(const Move& move);
    void expire(int seat);
    static void applyOutcome(player& p, const online::RandomOutcome& m);
};

}  // namespace game
