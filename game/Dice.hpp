#pragma once

// The pair of dice shared by all seats: the throw, the roll, the end-square test on the values
// thrown and the choice of the die to walk first. `DiceState` tells the rest of the game where
// the dice are in the turn.

#include <array>
#include <deque>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "presentation/DiceTally.hpp"

namespace game {

class Manager;

// The dice states, compared for equality as the game always has.
namespace DiceStates {
inline constexpr float Idle = 0, Accepted = 0.5f, Throwing = 1, Rolling = 2, Showing = 2.1f,
                       Choosing = 3, ChoiceAccepted = 3.5f, Chosen = 4;
}

class Dice final : public engine::Component {
public:
    int dice_0_num = 1;
    int dice_1_num = 1;
    float DiceState = DiceStates::Idle;
    std::array<engine::Animator*, 2> diceAnimator{};
    std::array<engine::Image*, 2> diceImg{};
    Manager* manager = nullptr;
    std::vector<engine::GameObject*> playerui;
    engine::Image* alarm = nullptr;
    // Values of the coming throws, taken in order instead of drawing (scenarios and tests).
    std::deque<std::array<int, 2>> scriptedThrows;
    // Every value each seat threw this match, for the end panel.
    DiceTally tally;

    void onAttach() override;
    void update(float dt) override;
    double nextEventIn() const override;

    void onDiceClick(int id);
    // A press by the person in `seat`: counted when that seat holds the turn. Unlike the
    // picture's own presses it is not bound to seat 0, so a scripted person may sit anywhere.
    void pressFor(int seat, int id);
    engine::Routine dicethrow(float wt, int num_0, int num_1);
    engine::Routine diceSelect(int id, float wt);
    void OnDiceEnd();
    engine::Routine fturn();
    // Whether both values would carry the current seat's piece past the end square.
    bool bothTooHigh() const;

private:
    void press(int id);
    int faceSetOfTurn() const;
};

}  // namespace game
