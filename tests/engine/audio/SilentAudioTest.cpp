/*
 * Checks the bookkeeping of SilentAudio on its own: which voices count as playing, and which calls
 * leave an event in the log.
 */
#include "engine/audio/SilentAudio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(SilentAudio, OneShotsEndAtOnceAndLoopsPlayUntilStopped) {
    SilentAudio audio;
    const int music = audio.play({"theme"}, 0.8f, true);
    const int dice = audio.play({"dice"}, 1.0f, false);
    EXPECT_NE(music, 0);
    EXPECT_NE(dice, 0);
    EXPECT_NE(music, dice);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying(dice));

    audio.stop(dice);  // already over: nothing to record
    audio.stop(music);
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));

    using K = SilentAudio::Event::Kind;
    // Five calls leave three events: two plays and one stop. Stopping a finished one-shot or an
    // already stopped loop adds nothing.
    const auto& events = audio.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, K::Play);
    EXPECT_EQ(events[0].clip, "theme");
    EXPECT_EQ(events[0].volume, 0.8f);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[1].kind, K::Play);
    EXPECT_FALSE(events[1].loop);
    EXPECT_EQ(events[2].kind, K::Stop);
    EXPECT_EQ(events[2].voice, music);
    EXPECT_EQ(events[2].clip, "theme");
}

TEST(SilentAudio, StopAllStopsEveryLoopAndAnEmptyClipPlaysNothing) {
    SilentAudio audio;
    audio.play({"theme"}, 1, true);
    audio.play({"wind"}, 1, true);
    EXPECT_EQ(audio.playingCount(), 2u);
    // Zero is what play() returns when nothing was started, so real voices must never get that
    // number.
    EXPECT_EQ(audio.play({}, 1, true), 0);
    EXPECT_FALSE(audio.isPlaying(0));
    // Clearing the log leaves the loops running, so the two events below are the stops alone, in
    // the order the loops began.
    audio.clearLog();
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0u);
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].clip, "theme");
    EXPECT_EQ(audio.events()[1].clip, "wind");
    EXPECT_TRUE(audio.played().empty());
}
