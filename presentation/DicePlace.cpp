#include "presentation/DicePlace.hpp"

#include <algorithm>

#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {
// The seats' panels are 220 by 150 and swell to 1.1 (the local seat) or 0.85 (an opponent)
// as their turn starts; the dice, either one enlarged, span 208 by 108 of their own units.
// Level with the local panel they fit between its left edge and the canvas's, a few units
// from each even when both are at their largest. Below an opponent's panel they keep clear
// of its timer bar, which reaches 76 below the panel's centre.
constexpr DicePlace kLocalSeat{{-220, 0}, 1.0f};
constexpr DicePlace kOpponent{{0, -115}, 0.7f};
}  // namespace

DicePlace dicePlaceBeside(bool localSeat) {
    return localSeat ? kLocalSeat : kOpponent;
}

void placeDiceBeside(engine::GameObject& dice, engine::GameObject& panel, bool localSeat) {
    const DicePlace place = dicePlaceBeside(localSeat);
    dice.setParent(&panel);
    dice.setLocalPosition({place.at.x, place.at.y, 0});
    dice.setLocalScale(place.scale);
}

engine::Rect diceReach(const engine::Rect& span, const DicePlace& place, engine::Vec2 panelCentre,
                       float panelScale) {
    const float k = place.scale * panelScale;
    const engine::Vec2 centre = panelCentre + place.at * panelScale;
    return {centre + span.min * k, centre + span.max * k};
}

engine::Rect diceSpan(const engine::GameObject& dice) {
    engine::Rect span{};
    bool first = true;
    for (const engine::GameObject* part : dice.children()) {
        const auto* rt = part->getComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::Vec2 at = part->localPosition().xy();
        const engine::Rect r = rt->rect();
        const engine::Rect grown{at + r.min * kChosenDieScale, at + r.max * kChosenDieScale};
        if (first) span = grown;
        span.min = {std::min(span.min.x, grown.min.x), std::min(span.min.y, grown.min.y)};
        span.max = {std::max(span.max.x, grown.max.x), std::max(span.max.y, grown.max.y)};
        first = false;
    }
    return span;
}

}  // namespace game
