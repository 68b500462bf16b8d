/*
 * Plays user scripts against a small canvas and checks what the controls, the clock, the log and
 * the screenshot callback see. The script helper parses a text into a player, and run then
 * alternates one engine frame with one afterFrame call until the player is done, has failed or
 * reaches the frame limit. A failed step stops the script and leaves an error with its line
 * number.
 */
#include "engine/script/ScriptPlayer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ui/UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"

using namespace engine;

namespace {

// Counts presses through a named call, the form in which the buttons are bound to it.
struct Counter : Component {
    int presses = 0;
    void onAttach() override {
        registerCall("Press", [this] { ++presses; });
    }
};

struct ScriptPlayerTest : engine::testing::UiTestScene {
    Counter* counter = nullptr;
    GameObject* play = nullptr;
    InputField* name = nullptr;
    std::vector<std::string> shots;

    void SetUp() override {
        counter = &scene->create("counter").addComponent<Counter>();
        play = &element("btnplay", {0, 300}, {200, 100});
        // All the buttons share one counter, so a press that lands on the wrong one is counted as
        // well.
        play->addComponent<Button>().bind(*counter, "Press");
        GameObject& covered = element("covered", {0, -300}, {200, 100});
        covered.addComponent<Button>().bind(*counter, "Press");
        // Made later, so drawn on top of the covered button, and it takes presses.
        element("cover", {0, -300}, {400, 200}).addComponent<Image>();
        GameObject& hidden = element("hidden", {300, 0}, {100, 100});
        hidden.addComponent<Button>().bind(*counter, "Press");
        // It is switched off after the button is added, so the object can be found by name but is
        // not shown.
        hidden.setActive(false);
        name = &element("name", {0, 0}, {300, 60}).addComponent<InputField>();
        engine.log().openInMemory();
        engine.registerScene("Next", [](Scene&) {});
    }

    // Plays `text` until it ends or fails, at most `frames` frames; the frames it took.
    int run(ScriptPlayer& player, int frames = 600) {
        // The limit keeps a script that neither ends nor fails from hanging the test. The returned
        // count is what the timing test compares.
        int n = 0;
        for (; n < frames && !player.done() && !player.failed(); ++n) {
            frame();
            player.afterFrame(engine);
        }
        return n;
    }
    ScriptPlayer script(const std::string& text) {
        std::string error;
        auto s = UserScript::parse(text, &error);
        EXPECT_TRUE(s) << error;
        // A text that does not parse gives an empty script, so the optional is never read while
        // empty and the failure above is still reported. The callback notes the file name and
        // answers true without drawing anything, and it holds the fixture, so the player must not
        // outlive it.
        return ScriptPlayer(s ? *s : UserScript{}, [this](const std::string& f) {
            shots.push_back(f);
            return true;
        });
    }
};

TEST_F(ScriptPlayerTest, APressTapsTheControlWhereItIsDrawn) {
    auto player = script("press btnplay\npress btnplay");
    run(player);
    EXPECT_FALSE(player.failed()) << player.error();
    EXPECT_EQ(counter->presses, 2);
    const auto& lines = engine.log().lines();
    // This has to stop the test, since back() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    const auto last = nlohmann::json::parse(lines.back());
    EXPECT_EQ(last["ev"], "script");
    EXPECT_EQ(last["do"], "press");
    EXPECT_EQ(last["target"], "btnplay");
}

TEST_F(ScriptPlayerTest, AControlThatIsMissingHiddenOrCoveredFailsTheScript) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"press nowhere", "there is no 'nowhere'"},
        {"press hidden", "'hidden' is hidden"},
        {"press covered", "covered by 'cover'"},
        {"press counter", "not drawn on the canvas"},
    };
    for (const auto& c : cases) {
        auto player = script(std::string("wait 0\n") + c.line + "\npress btnplay");
        run(player);
        EXPECT_TRUE(player.failed()) << c.line;
        EXPECT_NE(player.error().find("line 2"), std::string::npos) << player.error();
        EXPECT_NE(player.error().find(c.says), std::string::npos) << player.error();
    }
    EXPECT_EQ(counter->presses, 0) << "nothing after a failed step runs";
}

TEST_F(ScriptPlayerTest, TypingGoesIntoTheInputAndEndsItsEditing) {
    std::string ended;
    name->onEndEdit = [&ended](const std::string& t) { ended = t; };
    name->setText("guest-é1");  // rubbed out first, a letter of two bytes as one
    // Everything after the input's name is the text, so the space inside it is typed too.
    auto player = script("type name سلام Ali");
    run(player);
    EXPECT_FALSE(player.failed()) << player.error();
    EXPECT_EQ(name->text(), "سلام Ali");
    EXPECT_EQ(ended, "سلام Ali");
    EXPECT_FALSE(name->isFocused());
}

TEST_F(ScriptPlayerTest, WaitsLastTheirGameTimeAndUntilStepsGiveUpAfterTheirLimit) {
    auto wait = script("wait 0.5");
    EXPECT_EQ(run(wait), 1 + 30) << "the frame it starts after, then half a second of frames";

    auto until = script("until-scene Next 1");
    const int frames = run(until);
    EXPECT_TRUE(until.failed());
    EXPECT_NE(until.error().find("not so after 1 s"), std::string::npos) << until.error();
    // One second is 60 frames; the two spare ones allow for the frame in which the step starts and
    // for rounding.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);

    auto shown = script("until-scene Next 5");
    frame();
    // The scene is already loaded when the script starts, so the step must see that at once and
    // not wait for a later change.
    engine.loadScene("Next");
    EXPECT_LE(run(shown), 2);
    EXPECT_FALSE(shown.failed()) << shown.error();
}

TEST_F(ScriptPlayerTest, TheClockIsSetAndMovedAndScreenshotsAreTakenWithoutAFrame) {
    auto player =
        script("clock 2026-12-25 12:00:00\nclock +90\nscreenshot a.png\nquit\npress btnplay");
    // A single frame is enough for all the steps up to quit, because none of them has to wait for
    // another one.
    run(player, 1);
    EXPECT_TRUE(player.done());
    // The date is 1798200000 in Unix seconds, and the second clock step adds 90.
    EXPECT_EQ(engine.clock().unixSeconds(), 1798200090);
    EXPECT_TRUE(engine.clock().isFixed());
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(counter->presses, 0) << "quit ends the script";
}

}  // namespace
