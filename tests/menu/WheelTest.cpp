// The daily wheel in the real menu scene: when the free spin is offered, what a spin costs and
// sets, and what stops it.

#include <string>

#include "WheelScene.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "sound/soundPlay.hpp"

namespace menutest {

using game::wheeltime::localTimeIn;

TEST_F(WheelScene, AFreshProfileIsOfferedTheFreeSpinWithinASecond) {
    openWheel();
    EXPECT_FALSE(shown("btnfreespin")) << "the scene starts with the paid spin";
    EXPECT_TRUE(shown("btnpaidspin"));
    EXPECT_EQ(animatorState(), "idle");
    seconds(1.1);
    EXPECT_TRUE(menu().canTouchCircle);
    EXPECT_TRUE(shown("btnfreespin"));
    EXPECT_FALSE(shown("btnpaidspin"));
    EXPECT_FALSE(shown("remaintime"));
    EXPECT_EQ(animatorState(), "btnChance") << "the wheel button beckons";
}

TEST_F(WheelScene, AFreeSpinSetsTheNextOneADayAfterItsStartAndAgainAfterItsStop) {
    openWheel();
    seconds(1.1);
    const int before = coinsNow();
    press("btnfreespin");
    EXPECT_EQ(playerinfo::DailyCircleTime(), "2026-12-26 12:00:00");
    EXPECT_EQ(coinsNow(), before) << "a free spin costs nothing";
    EXPECT_TRUE(menu().circleRun);
    engine.clock().advance(90);  // the spin took a minute and a half of the player's time
    ASSERT_TRUE(spinUntilStopped());
    EXPECT_EQ(playerinfo::DailyCircleTime(), "2026-12-26 12:01:30");
    const auto wheel = events("wheel");
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(coinsNow(), before + wheel[0]["prize"].get<int>());
    EXPECT_TRUE(shown("remaintime"));

    engine.clock().advance(1);
    seconds(1);
    EXPECT_EQ(text("remaintime_txt"), "23:59:59");
    EXPECT_FALSE(menu().canTouchCircle);
    EXPECT_FALSE(shown("btnfreespin"));
    EXPECT_TRUE(shown("btnpaidspin"));
    EXPECT_EQ(animatorState(), "idle") << "the free spin is taken: the wheel button is quiet";
    engine.clock().advance(3600 + 61);
    seconds(1);
    EXPECT_EQ(text("remaintime_txt"), "22:58:58") << "counting down";
}

TEST_F(WheelScene, APaidSpinTakesItsPriceOnlyWhenThePlayerHasIt) {
    struct Case {
        int coins;
        bool spins;
        int after;
    };
    for (const Case c : {Case{500, true, 0}, Case{499, false, 499}, Case{1200, true, 700}}) {
        SCOPED_TRACE(c.coins);
        playerinfo::setCoin(c.coins);
        freeSpinLater();
        const std::string due = playerinfo::DailyCircleTime();
        openWheel();
        seconds(1.1);
        press("btnpaidspin");
        EXPECT_EQ(coinsNow(), c.after);
        EXPECT_EQ(menu().circleRun, c.spins);
        EXPECT_EQ(shown("wheeldialog_nocoins"), !c.spins);
        EXPECT_EQ(playerinfo::DailyCircleTime(), due) << "a paid spin leaves the free one alone";
    }
}

TEST_F(WheelScene, TheWheelButtonOffersAPaidSpinWhenNoFreeOneIsDue) {
    playerinfo::setCoin(800);
    freeSpinLater();
    openWheel();
    seconds(1.1);
    press("btnwheel");
    EXPECT_TRUE(shown("wheeldialog_offer"));
    EXPECT_FALSE(menu().circleRun);
    press("btnofferspin");
    EXPECT_TRUE(menu().circleRun);
    EXPECT_EQ(coinsNow(), 300);
    EXPECT_FALSE(shown("wheeldialog_offer")) << "the offer closes when its spin starts";
}

TEST_F(WheelScene, PressesWhileTheWheelTurnsChangeNothing) {
    playerinfo::setCoin(2000);
    freeSpinLater();
    openWheel();
    seconds(1.1);
    press("btnpaidspin");
    const std::string due = playerinfo::DailyCircleTime();
    seconds(0.5);
    press("btnwheel");
    // The paid spin button stays in view during a spin; it must not take a second price.
    press("btnpaidspin");
    EXPECT_EQ(coinsNow(), 1500);
    EXPECT_FALSE(shown("wheeldialog_offer"));
    EXPECT_EQ(playerinfo::DailyCircleTime(), due);
    EXPECT_TRUE(menu().circleRun);
}

// A contact stops the wheel only when the pin meets a sector of a wheel that has slowed below
// the threshold. The contacts come through the engine's trigger areas on the turning wheel.
TEST_F(WheelScene, OnlyThePinMeetingASlowWheelStopsIt) {
    struct Case {
        const char* what;
        float speed;
        bool byPin;  // else a stray object meets the sector
        bool stops;
    };
    const Case cases[] = {{"slow, the pin", 0.39f, true, true},
                          {"at the threshold", 0.4f, true, false},
                          {"fast", 2.0f, true, false},
                          {"slow, something else", 0.3f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playerinfo::setCoin(600);
        freeSpinLater();
        openWheel();
        seconds(1.1);
        press("btnpaidspin");
        menu().cancelInvoke("subcircleCount");  // the speed stays as the case sets it
        menu().circleCount = c.speed;
        engine::GameObject& wheel = menu().circle->gameObject();
        if (c.byPin) {
            // Sector 0 (50 coins) right under the pin.
            wheel.setRotation(0, 22.5f);
        } else {
            wheel.setRotation(0, 0);
            engine::GameObject& stray = engine.scene()->create("stray", wheel.parent());
            stray.setLocalPosition(find("circle/sector_4")->position() -
                                   wheel.parent()->position());
            auto& area =
                stray.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, 20.0f);
            frames(1);
            EXPECT_TRUE(engine.scene()->physics().touching(
                area, *find("circle/sector_4")->getComponent<engine::TriggerArea>()))
                << "the stray object does meet a sector";
        }
        frames(1);
        EXPECT_EQ(menu().StopCircle, c.stops);
        EXPECT_EQ(menu().circleRun, !c.stops);
        EXPECT_EQ(coinsNow(), c.stops ? 150 : 100);
        EXPECT_EQ(shown("wheeldialog_prize"), c.stops);
        if (c.stops) {
            EXPECT_EQ(text("Chancedialogprize"), "you win 50 coin");
            const auto shownDialogs = events("dialog");
            ASSERT_FALSE(shownDialogs.empty());
            EXPECT_EQ(shownDialogs.back()["text"], "you win 50 coin");
        }
    }
}

TEST_F(WheelScene, AWholeSpinStopsOnTheSectorUnderThePinAndPaysIt) {
    playerinfo::setCoin(5000);
    freeSpinLater();
    openWheel();
    seconds(1.1);
    std::set<int> prizes;
    for (int spin = 0; spin < 4; ++spin) {
        SCOPED_TRACE(spin);
        const int before = coinsNow();
        press("btnpaidspin");
        ASSERT_TRUE(menu().circleRun);
        ASSERT_TRUE(spinUntilStopped());
        const auto wheel = events("wheel");
        ASSERT_EQ(wheel.size(), static_cast<std::size_t>(spin + 1));
        const int prize = wheel.back()["prize"].get<int>();
        EXPECT_EQ(prize, prizeUnderPin()) << "the sector that met the pin is the one shown there";
        EXPECT_EQ(coinsNow(), before - 500 + prize);
        EXPECT_LT(static_cast<double>(menu().circleCount), 0.4);
        prizes.insert(prize);
        press("wheeldialog_prize/close");
    }
    for (int p : prizes)
        EXPECT_NE(std::find(kWheelPrizes.begin(), kWheelPrizes.end(), p), kWheelPrizes.end());
}

// A wheel that stops before its slowing timer has seen it under the threshold leaves that
// timer running idle; the next spin is then slowed by two timers at once.
TEST_F(WheelScene, ALeftoverSlowingTimerSlowsTheNextSpinToo) {
    // How often the speed drops in the first 1.5 s of a spin: one timer (a period of at least
    // 0.2 s) manages 8 at most, two of them (periods of at most 0.3 s) at least 11 between
    // them, less any that fall into the same frame.
    auto dropsInOneAndAHalfSeconds = [this] {
        int drops = 0;
        float last = menu().circleCount;
        for (int f = 0; f < 90; ++f) {
            frames(1);
            if (menu().circleCount < last) ++drops;
            last = menu().circleCount;
        }
        return drops;
    };
    playerinfo::setCoin(5000);
    freeSpinLater();
    openWheel();
    seconds(1.1);

    press("btnpaidspin");
    EXPECT_LE(dropsInOneAndAHalfSeconds(), 8) << "one spin, one timer";
    // Stop it as the sector contact does, in the frame the speed first falls below 0.4 and
    // before the timer comes round again.
    while (static_cast<double>(menu().circleCount) >= 0.4) frames(1);
    find("circle/sector_0")->getComponent<game::CircleChanceDot>()->onTriggerEnter(*find("pin"));
    seconds(1);
    EXPECT_TRUE(menu().isInvoking("subcircleCount")) << "the timer idles on";
    press("wheeldialog_prize/close");

    press("btnpaidspin");
    EXPECT_GE(dropsInOneAndAHalfSeconds(), 9) << "two timers slow the second spin";
    while (menu().isInvoking("subcircleCount")) {
        ASSERT_GE(static_cast<double>(menu().circleCount), -1.0) << "the timers never ended";
        frames(1);
    }
    EXPECT_LT(static_cast<double>(menu().circleCount), 0.4) << "both ended together, when slow";
    EXPECT_TRUE(spinUntilStopped());
}

}  // namespace menutest
