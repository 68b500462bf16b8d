#pragma once

// One prize sector of the daily wheel. Its trigger area sits on the sector's middle line near
// the rim and turns with the wheel; when it comes up against the fixed pin once the wheel has
// slowed to a crawl, the wheel stops on this sector and pays its prize.

#include "engine/core/Component.hpp"

namespace game {

class MainMenu;

class CircleChanceDot final : public engine::Component {
public:
    static constexpr double kStopBelow = 0.4;  // speed factor under which a sector may stop it

    MainMenu* mainmenu = nullptr;
    int prize = 0;

    void onTriggerEnter(engine::GameObject& other) override;
    // While the wheel turns a sector may reach the pin in any frame: none may be skipped, or
    // the wheel would leap past a contact.
    double nextEventIn() const override;
};

}  // namespace game
