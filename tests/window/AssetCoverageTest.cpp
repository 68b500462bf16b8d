// Every picture and sound the game asks for exists among our assets, so the window never
// shows a gap: the startup scene and whole matches on every map record what they ask for, and
// the pictures a short match may not reach (every dice set, every emoji, the hints, the off
// switches) are listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/StateArt.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "engine/sdl/MixerAudio.hpp"
#include "engine/sdl/PictureFiles.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

struct Requests {
    std::vector<std::string> sprites, clips;
};

// Plays one offline match of four computer seats through and returns what it asked for.
Requests playMatch(const std::string& scene, std::uint64_t seed) {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine(seed);
    game::Server::resetSeatTable();
    game::playerinfo::useStore(&prefs, &engine.random(), &engine.clock());
    scenes::prepareOfflineMatch(engine);
    scenes::registerScenes(engine);
    EXPECT_TRUE(engine.loadScene(scene));
    scenes::autoplaySeatZero(engine);
    engine::LoopOptions loop;
    loop.fast = true;
    loop.skipIdleFrames = true;
    loop.timeLimit = 3000;
    loop.finished = scenes::matchOver;
    engine::runFixedSteps(engine, loop);
    EXPECT_TRUE(game::Manager::getinstance->GameEnd) << scene;
    Requests r{engine.resources().requested(), engine.resources().requestedClips()};
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    return r;
}

// What the startup scene shows: its pictures are all asked for as it is built.
std::vector<std::string> startupPictures() {
    engine::Engine engine;
    scenes::registerScenes(engine);
    EXPECT_TRUE(engine.loadScene("init"));
    return engine.resources().requested();
}

// What the main menu asks for as it is built and starts, for a fresh player (whose maps 1 and
// 2 show locked) and once more with both maps open.
Requests menuRequests() {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine;
    game::playerinfo::useStore(&prefs, &engine.random(), &engine.clock());
    scenes::registerScenes(engine);
    EXPECT_TRUE(engine.loadScene("MainMenu"));
    engine.step(1.0f / 60.0f);
    game::playerinfo::setMap_1_open(1);
    game::playerinfo::setMap_2_open(1);
    EXPECT_TRUE(engine.loadScene("MainMenu"));
    engine.step(1.0f / 60.0f);
    Requests r{engine.resources().requested(), engine.resources().requestedClips()};
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    return r;
}

std::vector<std::string> picturesAMatchMayNotReach() {
    std::vector<std::string> out;
    for (int s = 0; s < 9; ++s) {
        const std::string set = std::to_string(s);
        out.push_back("Textures/dice/img/" + set);
        for (int v = 1; v <= 6; ++v)
            out.push_back("Textures/dice/dice_" + set + "/end/" + std::to_string(v));
    }
    for (int e = 0; e < 22; ++e)
        out.push_back("Textures/ui/chatsticker/emoji/" + std::to_string(e));
    for (int seat = 0; seat < 4; ++seat)
        for (int f = 0; f < 18; ++f)
            out.push_back("Textures/avatar/img/" + std::to_string(seat) + "/" + std::to_string(f));
    for (const char* p : {"Textures/ui/nonity/0", "Textures/ui/nonity/1",
                          "Textures/ui/btn/BTN-Music-Off", "Textures/ui/btn/BTN-Sound-Off",
                          "Textures/ui/btn/BTN-Eye-Zoomout", "Textures/ui/chatsticker/btn-TXT1",
                          "Textures/ui/chatsticker/btn-TXT2", "Textures/ui/chatsticker/btn-eMOJI1",
                          "Textures/ui/chatsticker/btn-eMOJI2", "Textures/icon"})
        out.push_back(p);
    return out;
}
}  // namespace

TEST(AssetCoverageTest, EveryPictureAndSoundTheGameNamesExists) {
    const std::string assets = scenes::assetDir();
    const engine::sdl::PictureFiles pictures(assets + "/art");
    const engine::sdl::MixerAudio sounds(assets + "/audio");
    std::vector<std::string> wanted = picturesAMatchMayNotReach();
    const std::vector<std::string> startup = startupPictures();
    EXPECT_EQ(startup.size(), 3u) << "the backdrop, the logo and the no-connection card";
    wanted.insert(wanted.end(), startup.begin(), startup.end());
    std::vector<std::string> clips;
    for (int map = 0; map < 3; ++map) {
        const Requests r = playMatch("GameScene_" + std::to_string(map), 11);
        wanted.insert(wanted.end(), r.sprites.begin(), r.sprites.end());
        clips.insert(clips.end(), r.clips.begin(), r.clips.end());
    }
    for (const auto& path : wanted) EXPECT_TRUE(pictures.exists(path)) << "no picture: " << path;
    for (const auto& name : clips) EXPECT_TRUE(sounds.hasClip(name)) << "no sound: " << name;
    EXPECT_GE(clips.size(), 19u) << "the matches asked for the game's sounds";
}

TEST(AssetCoverageTest, EveryPictureAndSoundTheMainMenuNamesExists) {
    const std::string assets = scenes::assetDir();
    const engine::sdl::PictureFiles pictures(assets + "/art");
    const engine::sdl::MixerAudio sounds(assets + "/audio");
    const Requests menu = menuRequests();
    for (const auto& path : menu.sprites)
        EXPECT_TRUE(pictures.exists(path)) << "no picture: " << path;
    for (const auto& name : menu.clips) EXPECT_TRUE(sounds.hasClip(name)) << "no sound: " << name;
    for (const char* locked : {"Textures/mapselect/1_1", "Textures/mapselect/2_1"})
        EXPECT_NE(std::find(menu.sprites.begin(), menu.sprites.end(), locked), menu.sprites.end())
            << locked;
    EXPECT_GE(menu.clips.size(), 4u) << "the click, the wheel, the coins and the music";
}

TEST(AssetCoverageTest, EveryAnimationFrameExists) {
    const std::string assets = scenes::assetDir();
    const engine::sdl::PictureFiles pictures(assets + "/art");
    std::string error;
    const auto art = engine::StateArt::fromFile(assets + "/art/states.json", &error);
    ASSERT_TRUE(art) << error;
    EXPECT_GT(art->size(), 10u);
    for (const auto& path : art->allFrames())
        EXPECT_TRUE(pictures.exists(path)) << "no frame: " << path;
}
