#pragma once

// The real menu scene with the wheel panel in view, and the ways a test drives the wheel.

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "menu/CircleChanceDot.hpp"
#include "menu/WheelTime.hpp"
#include "profile/playerinfo.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

// The sectors clockwise from the top, as the wheel's picture shows them.
inline constexpr std::array<int, 8> kWheelPrizes{50, 300, 100, 1000, 100, 200, 150, 500};

struct WheelScene : MenuScene {
    using playerinfo = game::playerinfo;

    // Opens the menu and brings the wheel panel into view.
    void openWheel() {
        open();
        menu().OnPanelClick(game::MainMenu::kWheelPanel);
        ASSERT_GT(menu().Panel.size(), static_cast<std::size_t>(game::MainMenu::kWheelPanel));
        menu().Panel[game::MainMenu::kWheelPanel]->setActive(true);
        frames(1);
    }
    // The free spin is not due for hours: every spin is a paid one.
    void freeSpinLater() {
        playerinfo::setDailyCircleTime(game::wheeltime::localTimeIn(engine.clock(), 5 * 3600));
    }
    // Runs frames until the wheel stops on a prize; false when it has not within `limit`.
    bool spinUntilStopped(double limit = 60) {
        for (int f = 0; f < static_cast<int>(limit * 60) && !menu().StopCircle; ++f) frames(1);
        return menu().StopCircle;
    }
    std::string text(const std::string& name) {
        engine::GameObject* o = find(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text '" + name + "'>";
    }
    std::string animatorState() { return menu().btnCircleAnimator->currentStateName(); }
    // The sector the pin points into, from how far the wheel has turned.
    int prizeUnderPin() {
        // Turned clockwise by t degrees, the wheel shows its own angle t at the top.
        const float t = -menu().circle->gameObject().rotationZ();
        const float inWheel = std::fmod(std::fmod(-t, 360.0f) + 360.0f, 360.0f);
        return kWheelPrizes[static_cast<std::size_t>(inWheel / 45.0f) % 8];
    }
    int coinsNow() { return playerinfo::coin(); }
};

}  // namespace menutest
