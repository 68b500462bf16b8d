// Sounds through SDL_mixer on its silent "dummy" device: voices play, mix and stop one by one.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sdl/MixerAudio.hpp"
#include "scenes/AssetDir.hpp"
#include "support/OffscreenWindow.hpp"

namespace {
// Each test opens a real mixer with four channels, builds its own MixerAudio over the audio folder
// of the assets and follows the sounds only through the ids that play returns. A started voice has
// an id above 0, and 0 means nothing was played. The MixerAudio is a local of the test body, so it
// is gone before TearDown closes the mixer and shuts SDL down.
struct MixerAudioTest : ::testing::Test {
    void SetUp() override {
        // SDL picks its audio driver inside SDL_Init, so the drivers have to be chosen before it.
        windowtest::useOffscreenDrivers();
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
        Mix_AllocateChannels(4);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
};
}  // namespace

TEST_F(MixerAudioTest, VoicesMixAndStopOneByOne) {
    engine::sdl::MixerAudio audio(scenes::assetDir() + "/audio");
    const int music = audio.play({"Sounds/music/map_0"}, 1, true);
    const int coin = audio.play({"Sounds/Coin"}, 0.5f, false);
    const int ding = audio.play({"Sounds/ding"}, 1, false);
    ASSERT_GT(music, 0);
    EXPECT_NE(music, coin);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(coin));
    EXPECT_TRUE(audio.isPlaying(ding));
    audio.stop(coin);
    EXPECT_FALSE(audio.isPlaying(coin));
    EXPECT_TRUE(audio.isPlaying(music)) << "stopping one voice leaves the others";
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying(ding));
}

TEST_F(MixerAudioTest, AnOldVoiceNeverStopsTheSoundThatTookItsChannel) {
    engine::sdl::MixerAudio audio(scenes::assetDir() + "/audio");
    const int first = audio.play({"Sounds/button"}, 1, false);
    audio.stop(first);
    const int next = audio.play({"Sounds/button"}, 1, false);  // the freed channel again
    // The old id is stopped a second time while its successor sounds. An id must therefore name
    // one playing of a clip and not just a channel, or this call would silence the new sound.
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(next));
}

TEST_F(MixerAudioTest, MissingOrEmptyClipsPlayNothing) {
    engine::sdl::MixerAudio audio(scenes::assetDir() + "/audio");
    EXPECT_EQ(audio.play({""}, 1, false), 0);
    EXPECT_EQ(audio.play({"Sounds/no_such_sound"}, 1, false), 0);
    EXPECT_FALSE(audio.hasClip("Sounds/no_such_sound"));
    EXPECT_TRUE(audio.hasClip("Sounds/winSound"));
    // A caller may hand the 0 of a failed play straight on to stop and isPlaying without testing
    // it first.
    audio.stop(0);
    EXPECT_FALSE(audio.isPlaying(0));
}
