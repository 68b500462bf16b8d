/*
 * Parses state art from JSON text and checks three things: which entry a picture and a state lead
 * to, which frame that entry shows at a given time, and what a malformed file reports. A refused
 * parse gives an empty result and fills the error string, which the tests print when a valid text
 * is refused.
 */
#include <gtest/gtest.h>

#include "engine/render/StateArt.hpp"

using engine::Motion;
using engine::StateArt;

TEST(StateArtTest, ASpecificPictureStateWinsOverTheStateAlone) {
    std::string error;
    auto art = StateArt::parse(R"({"states": {
        "attack": {"motion": "shake"},
        "Textures/props/monster#attack": {"motion": "popIn", "frames": ["a/0", "a/1"], "fps": 4},
        "hidden": {"hide": true}
    }})",
                               &error);
    ASSERT_TRUE(art) << error;
    // Two entries fit here, and the one keyed by picture#state must win over the bare state.
    EXPECT_EQ(art->find("Textures/props/monster", "attack")->motion, Motion::PopIn);
    EXPECT_EQ(art->find("Textures/props/spider", "attack")->motion, Motion::Shake);
    EXPECT_EQ(art->find("", "attack")->motion, Motion::Shake);
    // The monster has an entry of its own for attack only, so its other states still fall back to
    // the bare name.
    EXPECT_TRUE(art->find("Textures/props/monster", "hidden")->hide);
    EXPECT_EQ(art->find("Textures/props/monster", "walk"), nullptr);
}

TEST(StateArtTest, FramesFollowTheirRateOrSpreadOverTheState) {
    std::string error;
    auto art = StateArt::parse(
        R"({"states": {"fixed": {"frames": ["f/0", "f/1", "f/2"], "fps": 10},
                       "spread": {"frames": ["s/0", "s/1"]}}})",
        &error);
    ASSERT_TRUE(art) << error;
    const auto* fixed = art->find("", "fixed");
    EXPECT_EQ(fixed->frameAt(0, 1)->path, "f/0");
    // At 10 fps a frame lasts 0.1 s: 0.15 s is index 1, and 0.35 s is index 3, which wraps to 0 in
    // a list of three.
    EXPECT_EQ(fixed->frameAt(0.15, 1)->path, "f/1");
    EXPECT_EQ(fixed->frameAt(0.35, 1)->path, "f/0") << "the frames repeat";
    const auto* spread = art->find("", "spread");
    // Without a rate the two frames share the 0.8 s, 0.4 s each, so 0.3 s is in the first and 0.5
    // s in the second.
    EXPECT_EQ(spread->frameAt(0.3, 0.8f)->path, "s/0");
    EXPECT_EQ(spread->frameAt(0.5, 0.8f)->path, "s/1");
    EXPECT_EQ(spread->frameAt(-1, 0.8f)->path, "s/0") << "no time before the state's start";
    EXPECT_EQ(spread->frameAt(5, 0)->path, "s/0") << "a state of no length shows its first frame";
}

TEST(StateArtTest, BrokenFilesSayWhereTheyAreBroken) {
    // Each text is paired with a piece of its message, which gives the path to the bad value, down
    // to the index in a list.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"looks": {}})", "unknown key 'looks'"},
        {R"({"states": {"a": {"motion": "wobble"}}})", "states.a.motion: unknown motion"},
        {R"({"states": {"a": {"fps": -2}}})", "states.a.fps: must not be negative"},
        {R"({"states": {"a": {"frames": ["x", 3]}}})", "states.a.frames[1]: expected a picture"},
        {R"({"states": {"a": {"hide": "yes"}}})", "states.a.hide: expected true or false"},
        {R"({"states": {"a": {"colour": 1}}})", "unknown key 'colour'"},
        {R"({"states": []})", "states: expected an object"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(StateArt::parse(text, &error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(StateArt::fromFile("/nonexistent/states.json", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}
