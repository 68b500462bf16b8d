#include <gtest/gtest.h>
#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

using game::playerinfo;

// A profile that has been played with: it has its id and name, so its reads draw nothing.
engine::PrefStore usedProfile() {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    prefs.setString("ovk_morvale_userid", "mrv-20240101-123456-67890-23456-654321");
    prefs.setString("ovk_morvale_PlayerName", "guest-12345");
    prefs.setString("ovk_morvale_DailyCircle", "2024-01-02 10:00:00");
    prefs.setInt("ovk_morvale_coin", 4200);
    return prefs;
}

// Plays one offline match of four computer seats the way the programs set it up, and returns
// its event log.
std::vector<std::string> playMatch(const std::string& scene, std::uint64_t seed,
                                   engine::PrefStore& prefs) {
    engine::Engine engine(seed);
    scenes::registerScenes(engine);
    playerinfo::resetFields();
    playerinfo::useStore(&prefs, &engine.clock());
    engine.log().openInMemory();
    scenes::prepareOfflineMatch(engine);
    engine.loadScene(scene);
    scenes::autoplaySeatZero(engine);
    engine::LoopOptions loop;
    loop.fast = true;
    loop.skipIdleFrames = true;
    loop.watched = false;
    loop.timeLimit = 3600;
    loop.finished = scenes::matchOver;
    engine::runFixedSteps(engine, loop);
    playerinfo::useStore(nullptr, nullptr, nullptr);
    playerinfo::resetFields();
    return engine.log().lines();
}

}  // namespace

TEST(ProfileSeedTest, ASeedPlaysTheSameMatchOnAFreshProfileAsOnAUsedOne) {
    for (const char* scene : {"GameScene_0", "GameScene_1", "GameScene_2"}) {
        SCOPED_TRACE(scene);
        engine::PrefStore fresh = engine::PrefStore::inMemory();
        const std::vector<std::string> onFresh = playMatch(scene, 7, fresh);
        ASSERT_TRUE(fresh.getString("ovk_morvale_PlayerName").starts_with("guest-"))
            << "the fresh profile drew its guest name during the match's setup";
        ASSERT_FALSE(onFresh.empty());
        // The match is played to its end (only the profile's lines may follow the end).
        EXPECT_TRUE(std::ranges::any_of(onFresh, [](const std::string& line) {
            return line.find("\"ev\":\"end\"") != std::string::npos;
        })) << onFresh.back();

        engine::PrefStore used = usedProfile();
        EXPECT_EQ(playMatch(scene, 7, used), onFresh);
    }
}
