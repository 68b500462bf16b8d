/*
 * Checks the menu's music and sound buttons against the stored settings, the button pictures and
 * the music object. Scene start derives everything from the two settings, while a press writes one
 * setting and updates the screen by its own rules. The two can therefore disagree until the next
 * scene start, and several tests pin down exactly that difference. The fixture's enterMenu loads
 * the scene, steps one frame and returns switches wired to its objects.
 */
#include "sound/SoundSwitches.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SoundScene.hpp"

using game::soundPlay;
using menutest::kIsMusic;
using menutest::kIsSound;

namespace {

constexpr const char* kMusicOn = "Textures/ui/btn/BTN-Music-On";
constexpr const char* kMusicOff = "Textures/ui/btn/BTN-Music-Off";
constexpr const char* kSoundOn = "Textures/ui/btn/BTN-Sound-On";
constexpr const char* kSoundOff = "Textures/ui/btn/BTN-Sound-Off";

struct SceneStartCase {
    std::optional<int> music, sound;  // stored values; nullopt = never stored
    bool musicShown;
    const char* musicButton;
    const char* soundButton;
};

// Joins the menu fixture with a parameter, so each table row gets a fresh engine and an empty
// in-memory store.
struct SoundSwitchesAtSceneStart : menutest::SoundScene,
                                   ::testing::WithParamInterface<SceneStartCase> {};

TEST_P(SoundSwitchesAtSceneStart, FollowBothSettings) {
    const SceneStartCase& c = GetParam();
    // A nullopt leaves the key absent, which is how the never-stored rows arise.
    storeSetting(kIsMusic, c.music);
    storeSetting(kIsSound, c.sound);

    game::SoundSwitches switches = enterMenu();
    // One flag serves both for the object being shown and for its source playing, since the music
    // starts when shown and must stay silent while hidden.
    EXPECT_EQ(switches.musicObj->activeSelf(), c.musicShown);
    EXPECT_EQ(switches.btnmusic->sprite.path, c.musicButton);
    EXPECT_EQ(switches.btnsound->sprite.path, c.soundButton);
    EXPECT_TRUE(engine.resources().wasRequested(c.musicButton));
    EXPECT_EQ(switches.musicObj->getComponent<engine::AudioSource>()->isPlaying(), c.musicShown);
    EXPECT_EQ(store.hasKey(kIsMusic), c.music.has_value()) << "a scene start writes nothing";
    EXPECT_EQ(store.hasKey(kIsSound), c.sound.has_value());
}

// Only 1 or an absent key counts as on, so a stored 2 behaves like 0. Sound off also hides the
// music and turns its button off: the row 1, 0 expects no music and both off pictures although the
// music setting is 1.
INSTANTIATE_TEST_SUITE_P(Settings, SoundSwitchesAtSceneStart,
                         ::testing::Values(SceneStartCase{std::nullopt, std::nullopt, true,
                                                          kMusicOn, kSoundOn},
                                           SceneStartCase{1, 1, true, kMusicOn, kSoundOn},
                                           SceneStartCase{1, 0, false, kMusicOff, kSoundOff},
                                           SceneStartCase{0, 1, false, kMusicOff, kSoundOn},
                                           SceneStartCase{0, 0, false, kMusicOff, kSoundOff},
                                           SceneStartCase{2, 1, false, kMusicOff, kSoundOn},
                                           SceneStartCase{1, 2, false, kMusicOff, kSoundOff}));

using SoundSwitchPresses = menutest::SoundScene;

TEST_F(SoundSwitchPresses, SoundOnWithBothOffBringsTheMusicBackUntilTheNextScene) {
    store.setInt(kIsMusic, 0);
    store.setInt(kIsSound, 0);
    game::SoundSwitches switches = enterMenu();
    ASSERT_FALSE(effectPlays());

    switches.btnsoundclick(engine.resources());
    EXPECT_EQ(store.getInt(kIsSound, -1), 1);
    EXPECT_EQ(store.getInt(kIsMusic, -1), 0) << "the music setting is not touched";
    EXPECT_TRUE(effectPlays());
    // The sound press shows the music object even though the music setting is still 0, and the
    // music button keeps its off picture.
    EXPECT_TRUE(switches.musicObj->activeSelf());
    EXPECT_EQ(switches.btnsound->sprite.path, kSoundOn);
    EXPECT_EQ(switches.btnmusic->sprite.path, kMusicOff);

    // Entering again works from the stored values, now music 0 and sound 1, so the music is hidden
    // once more.
    switches = enterMenu();
    EXPECT_FALSE(switches.musicObj->activeSelf());
    EXPECT_EQ(switches.btnmusic->sprite.path, kMusicOff);
}

TEST_F(SoundSwitchPresses, MusicOffStopsOnlyTheMusic) {
    game::SoundSwitches switches = enterMenu();

    switches.btnmusicclick(engine.resources());
    // The absent key read as on, so the first press stores 0 and the second stores 1.
    EXPECT_EQ(store.getInt(kIsMusic, -1), 0);
    EXPECT_FALSE(switches.musicObj->activeSelf());
    EXPECT_EQ(switches.btnmusic->sprite.path, kMusicOff);
    EXPECT_EQ(switches.btnsound->sprite.path, kSoundOn);
    // The music press must not write the sound key, not even with its default.
    EXPECT_FALSE(store.hasKey(kIsSound));
    EXPECT_TRUE(effectPlays());

    switches.btnmusicclick(engine.resources());
    EXPECT_EQ(store.getInt(kIsMusic, -1), 1);
    EXPECT_TRUE(switches.musicObj->activeSelf());
    EXPECT_EQ(switches.btnmusic->sprite.path, kMusicOn);
}

TEST_F(SoundSwitchPresses, MusicPressIgnoresTheSoundSetting) {
    store.setInt(kIsMusic, 0);
    store.setInt(kIsSound, 0);
    game::SoundSwitches switches = enterMenu();

    switches.btnmusicclick(engine.resources());
    // With music 0 and sound 0, a music press shows the music and its on picture while sound stays
    // off. A scene start with the resulting 1 and 0 would hide it again.
    EXPECT_TRUE(switches.musicObj->activeSelf());
    EXPECT_EQ(switches.btnmusic->sprite.path, kMusicOn);
    EXPECT_FALSE(soundPlay::IsSound());
}

TEST_F(SoundSwitchPresses, SoundOffSilencesTheMusicButLeavesItsButton) {
    game::SoundSwitches switches = enterMenu();

    switches.btnsoundclick(engine.resources());
    EXPECT_EQ(store.getInt(kIsSound, -1), 0);
    EXPECT_FALSE(switches.musicObj->activeSelf());
    EXPECT_EQ(switches.btnsound->sprite.path, kSoundOff);
    // The music button stays on here because its setting was not changed; a scene start with sound
    // off would show the off picture instead.
    EXPECT_EQ(switches.btnmusic->sprite.path, kMusicOn);
    EXPECT_FALSE(effectPlays());
}

struct StoredTwo : menutest::SoundScene, ::testing::WithParamInterface<const char*> {};

// A press turns "not 1" into 1. Toggling by arithmetic such as 1 - value would store -1 for a 2,
// and the setting would stay off.
TEST_P(StoredTwo, ReadsAsOffAndAPressStoresOne) {
    const std::string key = GetParam();
    store.setInt(key, 2);
    game::SoundSwitches switches = enterMenu();
    // The key is a std::string, so this compares the text and not the pointers.
    const bool isSound = key == kIsSound;
    EXPECT_FALSE(isSound ? soundPlay::IsSound() : soundPlay::IsMusic());

    if (isSound)
        switches.btnsoundclick(engine.resources());
    else
        switches.btnmusicclick(engine.resources());
    EXPECT_EQ(store.getInt(key, -1), 1);
    EXPECT_TRUE(isSound ? soundPlay::IsSound() : soundPlay::IsMusic());
}

INSTANTIATE_TEST_SUITE_P(EitherKey, StoredTwo, ::testing::Values(kIsSound, kIsMusic));

// Default switches have no buttons or music object attached. All three handlers must skip what is
// absent, and no picture may be requested for a button that does not exist.
TEST(SoundSwitchesUnwired, MissingButtonsAndMusicAreSkipped) {
    engine::Resources resources;
    game::SoundSwitches switches;
    switches.onSceneStart(resources);
    switches.btnmusicclick(resources);
    switches.btnsoundclick(resources);
    EXPECT_TRUE(resources.requested().empty());
}

}  // namespace
