// The seat panels of a device that learns it sits at seat 1, 2 or 3: the scene stands for
// seat 0 playing here, so every panel, waiting-room slot and balloon moves to the place its
// seat has as seen from this device, and the local seat's balloon speaks from the other side.

#include "engine/ui/RectTransform.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "online/Server.hpp"
#include "presentation/SeatLayout.hpp"

namespace game {

namespace {
engine::RectTransform* layoutOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::RectTransform>() : nullptr;
}

void place(engine::GameObject* o, engine::Vec2 at) {
    if (auto* rt = layoutOf(o)) rt->setAnchoredPosition(at);
}

// The balloon's picture faces its panel: mirrored for the local seat, whose balloon opens
// the other way.
void shapeBalloon(engine::GameObject* balloon, bool local) {
    auto* rt = layoutOf(balloon);
    if (!rt) return;
    anchorBalloon(*balloon, local);
    rt->setPivot(local ? engine::Vec2{1, 0} : engine::Vec2{0, 0});
    engine::GameObject* picture = balloon->child("ballonimage");
    if (picture) picture->setRotation(local ? 180.0f : 0.0f, 0);
    place(picture, local ? engine::Vec2{0, 0} : engine::Vec2{-76, 0});
    place(balloon->child("Image"), local ? engine::Vec2{0, 20} : engine::Vec2{-73, 20});
    place(balloon->child("Text"), local ? engine::Vec2{0, 20} : engine::Vec2{-73, 15});
}
}  // namespace

void Manager::SetupGameOppnent() {
    const int m = Server::Myturn;
    if (m < 1 || m > 3) return;  // seat 0 plays the scene as it is laid out
    if (dice) {
        place(&dice->gameObject(), {0, -150});
        dice->gameObject().setLocalScale({0.7f, 0.7f, 1});
    }
    for (int k = 0; k < 4; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const SeatPlace& at = seatPlace(relativePlace(k, m));
        if (s < waitavatarUi.size()) place(waitavatarUi[s], at.slot);
        if (auto* panel = layoutOf(avatarUi[s])) {
            panel->setAnchors(at.anchors, at.anchors);
            panel->setAnchoredPosition(at.panel);
            avatarUi[s]->setLocalScale({at.panelScale, at.panelScale, 1});
        }
        place(Chatballon[s], at.balloon);
    }
    const auto local = static_cast<std::size_t>(m);
    if (local < waitavatarUi.size() && waitavatarUi[local])
        waitavatarUi[local]->setLocalScale({1, 1, 1});
    if (!waitavatarUi.empty() && waitavatarUi[0]) waitavatarUi[0]->setLocalScale({0.75f, 0.75f, 1});
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* balloon = Chatballon[static_cast<std::size_t>(k)];
        if (k == m || k == 0) {
            shapeBalloon(balloon, k == m);
        } else if (engine::GameObject* picture =
                       balloon ? balloon->child("ballonimage") : nullptr) {
            picture->setRotation(0, 0);
        }
    }
    // The opponents' row reaches higher than the scene's: the corner buttons step down.
    place(btnzoom, kTurnedZoomAt);
    if (btnMrnuGroup) place(btnMrnuGroup->parent(), kTurnedMenuAt);
    initscale = restingScales(m);
    if (yourcolor) {
        const SeatColour colour = seatColour(m);
        yourcolor->text = colour.word;
        yourcolor->color = colour.colour;
    }
}

}  // namespace game
