#pragma once

// Where the dice stand while a seat plays: beside that seat's panel, off the board. The local
// seat's dice lie level with its panel, on its left (the seat's balloon speaks from the right),
// at full size; an opponent's hang just below its panel, smaller. Places are in the panel's own
// units, so the dice grow and shrink with the panel's pulse at the turn start.

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"

namespace game {

struct DicePlace {
    engine::Vec2 at;  // the dice's centre, in the panel's units
    float scale = 1;
};

// The choice shows the chosen die this much larger.
inline constexpr float kChosenDieScale = 1.2f;

DicePlace dicePlaceBeside(bool localSeat);

// Puts `dice` beside `panel` at once, for the turn of the panel's seat.
void placeDiceBeside(engine::GameObject& dice, engine::GameObject& panel, bool localSeat);

// The canvas rectangle the dice may cover at `place` beside a panel centred at `panelCentre`
// and scaled by `panelScale`; `span` is what both dice cover in the dice's own units.
engine::Rect diceReach(const engine::Rect& span, const DicePlace& place, engine::Vec2 panelCentre,
                       float panelScale);

// What `dice` cover in their own units with either of them enlarged as the chosen one:
// the union of its children's rectangles.
engine::Rect diceSpan(const engine::GameObject& dice);

}  // namespace game
