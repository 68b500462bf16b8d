// The flying coins of a reward and the counting up of the coin counter they fly to.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "BackendServer.hpp"
#include "WheelScene.hpp"
#include "menu/coin.hpp"
#include "profile/backend/BackendForms.hpp"

namespace menutest {

namespace {
struct CoinFlight : WheelScene {
    // Sprays a reward's coins from the wheel and runs the flight to its end; the counter
    // starts at `shown` and the stored balance is already `balance`.
    void fly(int reward, int shown, int balance) {
        playerinfo::setCoin(balance);
        menu().txtChanceCoin->text = std::to_string(shown);
        menu().startRoutine(menu().coinFlow({0, 110}, reward));
        for (int f = 0; f < 600 && (f < 60 || coinsInFlight() > 0); ++f) frames(1);
    }
    int coinsInFlight() {
        return static_cast<int>(engine.scene()->findComponents<game::coin>().size()) - 1;
    }
};
}  // namespace

TEST_F(CoinFlight, TheCounterEndsExactlyOnTheBalance) {
    struct Case {
        int reward, shown, balance;
    };
    // 300 a fiftieth at a time overshoots 1123; 30 would add nothing a frame without the
    // floor of one.
    for (const Case c : {Case{300, 1000, 1123}, Case{30, 100, 130}, Case{1000, 0, 1000}}) {
        SCOPED_TRACE(c.reward);
        openWheel();
        fly(c.reward, c.shown, c.balance);
        EXPECT_EQ(menu().txtChanceCoin->text, std::to_string(c.balance));
        EXPECT_EQ(coinsInFlight(), 0) << "every coin is gone, the counting one too";
    }
}

TEST_F(CoinFlight, CoinsWithNoCounterToFlyToGoAtOnce) {
    // The counter is gone before the coins are made, or while they are in the air.
    for (const int goneAfterFrames : {0, 45}) {
        SCOPED_TRACE(goneAfterFrames);
        openWheel();
        if (goneAfterFrames == 0) engine.scene()->destroy(*find("Textcoin"));
        playerinfo::setCoin(400);
        menu().startRoutine(menu().coinFlow({0, 110}, 100));
        int most = 0;
        for (int f = 1; f <= 150; ++f) {
            if (f == goneAfterFrames) engine.scene()->destroy(*find("Textcoin"));
            frames(1);
            if (f > goneAfterFrames) most = std::max(most, coinsInFlight());
        }
        EXPECT_LE(most, 1) << "each coin is removed in the frame after it was made";
        EXPECT_EQ(coinsInFlight(), 0);
    }
}

TEST_F(CoinFlight, AStopSendsTheCoinsToTheBackendAndCountsThePrizeUp) {
    backendtest::BackendServer backend;
    useBackend(backend.base());
    playerinfo::setCoin(700);
    freeSpinLater();
    openWheel();
    seconds(1.1);
    press("btnpaidspin");
    ASSERT_TRUE(spinUntilStopped());
    const int prize = events("wheel").back()["prize"].get<int>();
    EXPECT_EQ(menu().txtChanceCoin->text, "200") << "the counter starts below the prize";
    for (int f = 0; f < 600 && menu().txtChanceCoin->text != std::to_string(200 + prize); ++f)
        frames(1);
    EXPECT_EQ(menu().txtChanceCoin->text, std::to_string(200 + prize));

    const std::string path = game::backend::setCoinForm().path;
    bool sent = false;
    // The request runs in the web client: wait for it in wall time, a frame a millisecond.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!sent && std::chrono::steady_clock::now() < giveUp) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const auto& r : backend.received())
            sent = sent || (r.path == path && r.body.find("coin=" + std::to_string(200 + prize)) !=
                                                  std::string::npos);
    }
    std::string seen;
    for (const auto& r : backend.received()) seen += r.path + " " + r.body + "\n";
    EXPECT_TRUE(sent) << "the new balance reached the backend; it heard:\n" << seen;
}

TEST(WheelCountdown, ShowsHoursMinutesAndSecondsWithoutWholeDays) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    for (const Case c : {Case{86399, "23:59:59"}, Case{86400, "00:00:00"}, Case{90061, "01:01:01"},
                         Case{59, "00:00:59"}, Case{0, "00:00:00"}, Case{-30, "00:00:00"}})
        EXPECT_EQ(game::wheeltime::countdownText(c.seconds), c.shown) << c.seconds;
}

TEST_F(WheelScene, AStoredTimeThatIsNoTimeOffersTheFreeSpin) {
    playerinfo::setDailyCircleTime("tomorrow, maybe");
    openWheel();
    seconds(1.1);
    EXPECT_TRUE(menu().canTouchCircle);
    press("btnfreespin");
    EXPECT_EQ(playerinfo::DailyCircleTime(), "2026-12-26 12:00:00") << "written back in good form";
}

}  // namespace menutest
