#pragma once

// Plays the persons of a scenario: every seat that is not a computer seat presses the dice by
// its script, each press at its time after the seat's turn began, or at once when the script
// says nothing for that turn.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/scenario/Scenario.hpp"

namespace game {

class Manager;
class player;

class ScenarioDriver final : public engine::Component {
public:
    std::array<std::optional<std::vector<PersonTurn>>, 4> turns;  // per seat, as scripted
    std::vector<int> choices;  // the dice seat 0 picks when it presses at once

    void update(float dt) override;
    double nextEventIn() const override;

private:
    player* personOnTurn(const Manager& m) const;
    void beginTurn(const Manager& m);
    void pressAtOnce(Manager& m, player& p);

    int seenTurns_ = 0;  // the turns begun when this driver last looked
    std::array<std::size_t, 4> turnsTaken_{};
    const PersonTurn* presses_ = nullptr;  // the current turn's script; null: press at once
    std::size_t nextPress_ = 0;
    double began_ = 0;
    std::size_t nextChoice_ = 0;
};

}  // namespace game
