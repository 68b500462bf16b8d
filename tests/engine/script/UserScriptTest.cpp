/*
 * Parses user scripts, one action a line, and checks the kind, the arguments and the line number
 * that each action gets. Arguments land in different fields depending on the action: a target, a
 * text, a number of seconds or a clock value. A bad line makes the whole parse fail, with an error
 * that gives the line number, the offending word or both.
 */
#include "engine/script/UserScript.hpp"

#include <gtest/gtest.h>

#include <string>

using engine::ScriptAction;
using engine::UserScript;
using Kind = ScriptAction::Kind;

TEST(UserScriptTest, EveryActionIsReadWithItsArguments) {
    std::string error;
    const auto script = UserScript::parse(
        "# open the store\n"
        "\n"
        "press /Canvas/home/btnstore\r\n"
        "type profileTxt  Ali  Rezaei \n"
        "wait 1.5\n"
        "until-scene GameScene_0 900\n"
        "until-shown MSG\n"
        "clock 2026-12-25 12:00:00\n"
        "clock +86400\n"
        "clock -5\n"
        "screenshot docs/store.png\n"
        "quit\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->actions;
    // Twelve lines give ten actions: the comment and the empty line are skipped.
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0].kind, Kind::Press);
    EXPECT_EQ(a[0].target, "/Canvas/home/btnstore");
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].kind, Kind::Type);
    EXPECT_EQ(a[1].target, "profileTxt");
    // The two spaces after the name are dropped, while those inside the text and at its end are
    // kept.
    EXPECT_EQ(a[1].text, "Ali  Rezaei ") << "typed as written after the input's name";
    EXPECT_EQ(a[2].seconds, 1.5);
    EXPECT_EQ(a[3].kind, Kind::UntilScene);
    // The number after the scene's name replaces the default limit, which the next action shows.
    EXPECT_EQ(a[3].seconds, 900);
    EXPECT_EQ(a[4].kind, Kind::UntilShown);
    EXPECT_EQ(a[4].seconds, 60) << "the default wait";
    EXPECT_EQ(a[5].kind, Kind::SetClock);
    // The date is read as UTC: noon on that day is 1798200000 in Unix seconds.
    EXPECT_EQ(a[5].clock, 1798200000);
    EXPECT_EQ(a[6].kind, Kind::MoveClock);
    // A leading sign makes the value a shift of the clock, here forward by one day, and not a
    // date.
    EXPECT_EQ(a[6].clock, 86400);
    EXPECT_EQ(a[7].clock, -5);
    EXPECT_EQ(a[8].target, "docs/store.png");
    EXPECT_EQ(a[9].kind, Kind::Quit);
}

TEST(UserScriptTest, AnUnreadableLineIsNamedWithItsNumber) {
    // The cases cover an unknown action, too few and too many arguments, and values of the wrong
    // form. A negative wait is refused just like a word, and a clock shift must be whole seconds.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"jump btnplay", "line 1: jump "},
        {"press", "line 1: press takes a control's name"},
        {"press a b", "line 1: press takes"},
        {"wait\n", "line 1: wait takes a number"},
        {"wait soon", "'soon' is not a number"},
        {"wait -1", "'-1' is not a number"},
        {"press a\nuntil-scene X 1 2", "line 2: until-scene"},
        {"clock 2026-13-01 00:00:00", "line 1: clock takes a date"},
        {"clock 2026-12-25", "line 1: clock takes a date"},
        {"clock +1.5", "'+1.5' is not a whole number"},
        {"type", "line 1: type takes"},
        {"quit now", "line 1: quit takes nothing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(UserScript::parse(c.text, &error)) << c.text;
        // Only a piece of the message is compared, so the rest of its wording may change.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(UserScriptTest, AMissingFileSaysWhichFile) {
    std::string error;
    EXPECT_FALSE(UserScript::fromFile("/nonexistent/script.txt", &error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos) << error;
}
