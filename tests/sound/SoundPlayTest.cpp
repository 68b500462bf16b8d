/*
 * Checks how sound effects reach the audio source of the current scene and how the stored settings
 * gate them. The fixture builds a menu scene on a silent audio backend whose event log shows what
 * was played or stopped. A sound player takes the shared static audioSource when a frame step
 * starts it, so tests step the engine before they expect a source.
 */
#include "sound/soundPlay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundScene.hpp"

using game::soundPlay;
using Kind = engine::SilentAudio::Event::Kind;

namespace {

struct SoundPlayTest : menutest::SoundScene {
    engine::AudioSource* menuSource() {
        return engine.scene()->find("soundPlay")->getComponent<engine::AudioSource>();
    }
    // A long effect still sounding on the shared source.
    void startLongEffect() {
        // Looping keeps the clip sounding for as long as a test needs, so only an explicit stop
        // can end it.
        engine::AudioSource* source = menuSource();
        source->clip = {"wheel"};
        source->loop = true;
        source->play();
    }
};

TEST_F(SoundPlayTest, EffectsMixOnTheSourceOfTheRunningScene) {
    enterMenu();
    ASSERT_EQ(soundPlay::audioSource, menuSource());
    // Entering the menu starts the background music, so the log is cleared to leave only the
    // effects.
    audio->clearLog();

    soundPlay::PlaySound({"click"});
    soundPlay::PlaySound({"coin"});
    ASSERT_EQ(audio->events().size(), 2u);
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"click", "coin"}));
    EXPECT_FALSE(audio->events()[0].loop);
}

TEST_F(SoundPlayTest, SoundOffPlaysNothingAndLeavesWhatIsPlaying) {
    enterMenu();
    startLongEffect();
    soundPlay::setIsSound(false);
    audio->clearLog();

    soundPlay::PlaySound({"click"});
    // An empty log proves both that the click was not played and that no stop was sent to the
    // wheel.
    EXPECT_TRUE(audio->events().empty());
    EXPECT_TRUE(menuSource()->isPlaying());
}

TEST_F(SoundPlayTest, StopAllCutsEffectsEvenWithSoundOff) {
    enterMenu();
    startLongEffect();
    soundPlay::setIsSound(false);
    audio->clearLog();

    soundPlay::StopAll();
    // Exactly one event is expected, a stop that names the looping clip: the sound setting gates
    // playing, not stopping.
    ASSERT_EQ(audio->events().size(), 1u);
    EXPECT_EQ(audio->events()[0].kind, Kind::Stop);
    EXPECT_EQ(audio->events()[0].clip, "wheel");
    EXPECT_FALSE(menuSource()->isPlaying());
}

TEST_F(SoundPlayTest, TheSourceIsLetGoWithItsSceneAndTakenByTheNext) {
    enterMenu();
    engine.loadScene("MainMenu");
    EXPECT_EQ(soundPlay::audioSource, nullptr) << "the old scene's source is gone";
    // Between loading a scene and its first step there is no source, and both calls must cope with
    // that.
    soundPlay::PlaySound({"click"});
    soundPlay::StopAll();

    engine.step(1.0f / 60);
    EXPECT_EQ(soundPlay::audioSource, menuSource());
    EXPECT_TRUE(effectPlays());
}

TEST_F(SoundPlayTest, TheLastStartedSoundPlayerWinsAndAnOlderOneLeavingKeepsIt) {
    enterMenu();
    engine::Scene& scene = *engine.scene();
    engine::GameObject& older = *scene.find("soundPlay");
    engine::GameObject& newer = scene.create("second");
    auto& newerSource = newer.addComponent<engine::AudioSource>();
    newer.addComponent<soundPlay>();
    // The second player takes over only when this step starts it, replacing a source that is still
    // in use.
    engine.step(1.0f / 60);
    ASSERT_EQ(soundPlay::audioSource, &newerSource);

    scene.destroy(older);
    engine.step(1.0f / 60);
    // The older player must clear the shared pointer only if it still points to its own source;
    // otherwise its removal would silence the newer one.
    EXPECT_EQ(soundPlay::audioSource, &newerSource);

    scene.destroy(newer);
    engine.step(1.0f / 60);
    EXPECT_EQ(soundPlay::audioSource, nullptr);
}

TEST_F(SoundPlayTest, SettingsAreOnUntilWrittenAndWrittenAsOneOrZero) {
    EXPECT_TRUE(soundPlay::IsSound());
    EXPECT_TRUE(soundPlay::IsMusic());
    soundPlay::setIsSound(false);
    soundPlay::setIsMusic(true);
    // The fallback -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.getInt(menutest::kIsSound, -1), 0);
    EXPECT_EQ(store.getInt(menutest::kIsMusic, -1), 1);
    EXPECT_FALSE(soundPlay::IsSound());
    EXPECT_TRUE(soundPlay::IsMusic());
}

// Runs outside the fixture, so no engine or scene exists, and the store is detached explicitly.
// The write of false is lost, which is why the setting still reads on.
TEST(SoundPlayWithoutStore, SettingsReadOnAndWritesAreDropped) {
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    soundPlay::setIsSound(false);
    EXPECT_TRUE(soundPlay::IsSound());
    EXPECT_TRUE(soundPlay::IsMusic());
    ASSERT_EQ(soundPlay::audioSource, nullptr);
    soundPlay::PlaySound({"click"});  // no sound player has started: nothing to play on
    soundPlay::StopAll();
}

}  // namespace
