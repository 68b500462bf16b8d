/*
 * Checks how an AudioSource turns its volume, clip and loop settings, and the visibility of its
 * object, into play and stop events. The fixture loads a scene in a real engine and reads the
 * engine's SilentAudio, which logs events instead of making sound. One-shots appear in that log
 * but do not stay playing, so playingCount() here counts loops. Music set to play when shown needs
 * a frame() before its first event, because it begins in the start phase.
 */
#include "engine/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

using Kind = SilentAudio::Event::Kind;

// The engine owns both the scene and the audio; the two pointers only borrow them and are filled
// in by SetUp().
struct AudioSourcePlaying : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    SilentAudio* audio = nullptr;

    void SetUp() override {
        engine.registerScene("Game", [](Scene&) {});
        engine.registerScene("Menu", [](Scene&) {});
        engine.loadScene("Game");
        scene = engine.scene();
        audio = dynamic_cast<SilentAudio*>(&engine.audio());
        // A fatal failure in SetUp() keeps the test body from running, so no test dereferences a
        // null audio.
        ASSERT_NE(audio, nullptr) << "headless engines are silent";
    }
    AudioSource& source(const char* name = "speaker") {
        return scene->create(name).addComponent<AudioSource>();
    }
    AudioSource& music(bool shown = true) {
        GameObject& o = scene->create("music");
        // Visibility is set before the source is added, so music(false) gives a source whose
        // object has been hidden for the source's whole life.
        o.setActive(shown);
        auto& s = o.addComponent<AudioSource>();
        s.clip = {"theme"};
        s.playWhenShown = true;
        return s;
    }
    void frame() { engine.step(1.0f / 60); }
    std::size_t count(Kind kind) const {
        std::size_t n = 0;
        for (const auto& e : audio->events()) n += e.kind == kind;
        return n;
    }
};

TEST_F(AudioSourcePlaying, OneShotsMixOnTheirOwnVoicesAtTheSourceVolume) {
    AudioSource& s = source();
    s.volume = 0.5f;
    s.playOneShot({"dice"});
    s.playOneShot({"step"}, 0.5f);
    // The product is clamped, not the factor: 0.5 * 4 = 2 becomes 1, while clamping the factor
    // first would give 0.5.
    s.playOneShot({"win"}, 4.0f);
    s.playOneShot({});

    const auto& events = audio->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"dice", "step", "win"}));
    EXPECT_EQ(events[0].volume, 0.5f);
    EXPECT_EQ(events[1].volume, 0.25f);
    EXPECT_EQ(events[2].volume, 1.0f) << "clamped";
    EXPECT_NE(events[0].voice, events[1].voice);
    for (const auto& e : events) EXPECT_FALSE(e.loop);
}

TEST_F(AudioSourcePlaying, StopSilencesEveryVoiceOfTheSourceOnly) {
    AudioSource& s = source();
    s.clip = {"engine hum"};
    s.loop = true;
    AudioSource& other = source("other");
    other.clip = {"crowd"};
    other.loop = true;
    s.play();
    s.playOneShot({"horn"});
    other.play();
    EXPECT_TRUE(s.isPlaying());

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    // The horn was a one-shot and is already over, so stopping the source records one stop, for
    // the hum.
    ASSERT_EQ(count(Kind::Stop), 1u);
    EXPECT_EQ(audio->events().back().clip, "engine hum");
}

TEST_F(AudioSourcePlaying, PlayAgainReplacesTheClipItStartedBefore) {
    AudioSource& s = source();
    s.clip = {"a"};
    s.loop = true;
    s.play();
    s.clip = {"b"};
    s.play();
    EXPECT_EQ(audio->playingCount(), 1u);
    EXPECT_EQ(count(Kind::Stop), 1u);
}

TEST_F(AudioSourcePlaying, AHiddenOrDisabledSourcePlaysNothing) {
    AudioSource& s = source();
    s.gameObject().setActive(false);
    s.playOneShot({"dice"});
    // Shown again first, so that the second shot is held back by the disabled component alone.
    s.gameObject().setActive(true);
    s.setEnabled(false);
    s.playOneShot({"dice"});
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(AudioSourcePlaying, MusicLoopsWhileItsObjectIsShown) {
    AudioSource& m = music();
    EXPECT_TRUE(audio->events().empty()) << "it starts with the frame's start phase";
    frame();
    ASSERT_EQ(audio->events().size(), 1u);
    EXPECT_TRUE(audio->events()[0].loop);
    EXPECT_TRUE(m.isPlaying());

    m.gameObject().setActive(false);
    EXPECT_FALSE(m.isPlaying());
    m.gameObject().setActive(true);
    EXPECT_TRUE(m.isPlaying());
    // Showing the object has already restarted the theme; this frame must not start it a second
    // time, so the log stays at two plays.
    frame();
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"theme", "theme"}));
    EXPECT_EQ(count(Kind::Stop), 1u);
    EXPECT_EQ(audio->playingCount(), 1u);
}

TEST_F(AudioSourcePlaying, MusicMadeHiddenStartsOnceWhenFirstShown) {
    AudioSource& m = music(false);
    frame();
    EXPECT_TRUE(audio->events().empty());
    m.gameObject().setActive(true);
    frame();
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"theme"}));
    EXPECT_EQ(audio->playingCount(), 1u);
}

TEST_F(AudioSourcePlaying, MusicStopsWithItsObjectAndItsScene) {
    AudioSource& m = music();
    frame();
    // Removal is carried out at the end of a frame, hence the frame() before counting.
    scene->destroy(m.gameObject());
    frame();
    EXPECT_EQ(audio->playingCount(), 0u);

    music();
    frame();
    ASSERT_EQ(audio->playingCount(), 1u);
    // Outside a frame the load happens at once, so the music is silent without another step. From
    // here on the fixture's scene pointer is stale.
    engine.loadScene("Menu");
    EXPECT_EQ(audio->playingCount(), 0u);
}

}  // namespace
