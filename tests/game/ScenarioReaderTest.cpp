// Reading scenarios: everything the format offers is read back, and every value it would
// have to guess at is refused with a message naming the key and where it stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scenario/Scenario.hpp"
#include "scenes/AssetDir.hpp"

using nlohmann::json;

TEST(ScenarioReaderTest, ReadsEveryPartOfTheFormat) {
    // The seed is the largest 64-bit unsigned value, 2^64 - 1. A double cannot hold it exactly, so
    // reading it by way of one would change it.
    const char* text = R"({
        "scene": "GameScene_1", "seed": 18446744073709551615, "mode": "fallback",
        "seats": [{"square": 1002, "turns": [[{"at": 0.5}, {"at": 3, "die": 1}], "none"]},
                  {"square": 12, "frozen": true, "computer": true},
                  {"caught": true, "computer": false},
                  {"timeouts": 0}],
        "throws": [[2, 5], [6, 1]], "choices": [1, 0],
        "draws": {"random": [3, -2, "throw"], "swap": [2], "computerDie": [1, 0]},
        "stopAfterTurns": 4})";
    std::string error;
    auto s = game::Scenario::fromJson(json::parse(text), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->scene, "GameScene_1");
    EXPECT_EQ(s->seed, 18446744073709551615ull);
    EXPECT_EQ(s->mode, game::ScenarioMode::Fallback);
    const auto& seat0 = s->seats[0];
    EXPECT_EQ(seat0.square, 1002);
    // The text does not say whether seat 0 is a computer; giving it turns is what settles it. Seat
    // 3 has neither key and stays unset.
    EXPECT_EQ(seat0.computer, false) << "a seat with turns is a person";
    ASSERT_TRUE(seat0.turns);
    ASSERT_EQ(seat0.turns->size(), 2u);
    ASSERT_EQ((*seat0.turns)[0].size(), 2u);
    EXPECT_DOUBLE_EQ((*seat0.turns)[0][0].at, 0.5);
    // The first press names no die, so it falls back to die 0.
    EXPECT_EQ((*seat0.turns)[0][0].die, 0);
    EXPECT_DOUBLE_EQ((*seat0.turns)[0][1].at, 3);
    EXPECT_EQ((*seat0.turns)[0][1].die, 1);
    EXPECT_TRUE((*seat0.turns)[1].empty()) << "\"none\" presses nothing";
    EXPECT_TRUE(s->seats[1].frozen);
    EXPECT_EQ(s->seats[1].computer, true);
    EXPECT_TRUE(s->seats[2].caught);
    // No turns at all is different from a turn of "none": the first leaves the list unset, the
    // second is a turn with no presses in it.
    EXPECT_FALSE(s->seats[2].turns);
    // A given 0 must survive as 0 and not be taken for a missing key, which would give 3.
    EXPECT_EQ(s->seats[3].timeouts, 0);
    EXPECT_FALSE(s->seats[3].computer) << "unset: as the offline match makes it";
    EXPECT_EQ(s->throws, (std::vector<std::array<int, 2>>{{2, 5}, {6, 1}}));
    EXPECT_EQ(s->choices, (std::vector<int>{1, 0}));
    ASSERT_EQ(s->draws.random.size(), 3u);
    EXPECT_EQ(s->draws.random[0].steps, 3);
    // The sign carries the direction: positive steps go forward, negative ones back.
    EXPECT_EQ(s->draws.random[1].steps, -2);
    // The word "throw" stands in the same list as the step numbers and is read into a flag of its
    // own.
    EXPECT_TRUE(s->draws.random[2].extraThrow);
    EXPECT_EQ(s->draws.swapPartner, (std::deque<int>{2}));
    EXPECT_EQ(s->draws.computerDie, (std::deque<int>{1, 0}));
    EXPECT_EQ(s->stopAfterTurns, 4);
}

TEST(ScenarioReaderTest, AnEmptyScenarioIsTheDefaultMatch) {
    std::string error;
    // An empty object leaves out every key but is still a scenario; a document of another kind,
    // such as the list [1, 2] below, is refused.
    auto s = game::Scenario::fromJson(json::object(), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->scene, "GameScene_0");
    EXPECT_FALSE(s->seed);
    EXPECT_FALSE(s->mode) << "the mode the scene was loaded in";
    // All the seats exist even when the text lists none. A square of -1 means that none was given,
    // and it is also the lowest value the reader accepts.
    for (const auto& seat : s->seats) {
        EXPECT_EQ(seat.square, -1);
        EXPECT_EQ(seat.timeouts, 3);
        EXPECT_FALSE(seat.computer);
    }
}

TEST(ScenarioReaderTest, RefusesWhatItWouldHaveToGuessAt) {
    // The message is compared in full, so rewording one in the reader means changing it here too.
    struct Case {
        const char* text;
        const char* message;
    };
    // Limits are tried one step outside where possible: 2147483648 is 2^31, one more than an int
    // holds, and 18446744073709551616 is 2^64, one more than the largest seed. Seats, throws,
    // turns and presses are counted from 0, and the harmless entries before a bad one prove that
    // the index in the message is the real position and not always 0.
    const Case cases[] = {
        // Numbers that do not fit, or carry a fraction.
        {R"({"seats": [{"square": 1e30}]})",
         "seat 0: \"square\" is a whole number from -1 to 2147483647"},
        {R"({"seats": [{}, {"square": 2147483648}]})",
         "seat 1: \"square\" is a whole number from -1 to 2147483647"},
        {R"({"seed": 18446744073709551616})",
         "\"seed\" is a whole number from 0 to 18446744073709551615"},
        {R"({"seed": -1})", "\"seed\" is a whole number from 0 to 18446744073709551615"},
        {R"({"stopAfterTurns": 1e30})",
         "\"stopAfterTurns\" is a whole number from 0 to 2147483647"},
        {R"({"stopAfterTurns": -2})", "\"stopAfterTurns\" is a whole number from 0 to 2147483647"},
        // Dice and choices.
        {R"({"throws": [[2.9, 1]]})", "throw 0: a die is a whole number from 1 to 6"},
        {R"({"throws": [[1, 1], [0, 1]]})", "throw 1: a die is a whole number from 1 to 6"},
        {R"({"throws": [[1, 7]]})", "throw 0: a die is a whole number from 1 to 6"},
        {R"({"throws": [[1, 2, 3]]})", "throw 0: a throw is two dice such as [2, 5]"},
        {R"({"throws": [[4]]})", "throw 0: a throw is two dice such as [2, 5]"},
        {R"({"choices": [0, 7]})", "choice 1: the die is a whole number from 0 to 1"},
        {R"({"choices": [-1]})", "choice 0: the die is a whole number from 0 to 1"},
        // Keys nobody reads.
        {R"({"stopAfterTurn": 4})", "unknown key \"stopAfterTurn\""},
        {R"({"seats": [{}, {}, {"squre": 4}]})", "seat 2: unknown key \"squre\""},
        {R"({"draws": {"swaps": [1]}})", "draws: unknown key \"swaps\""},
        {R"({"seats": [{"turns": [[{"at": 1, "dice": 1}]]}]})",
         "seat 0, turn 0, press 0: unknown key \"dice\""},
        // Seats.
        {R"({"seats": [{"timeouts": -1}]})", "seat 0: \"timeouts\" is a whole number from 0 to 3"},
        {R"({"seats": [{"timeouts": 4}]})", "seat 0: \"timeouts\" is a whole number from 0 to 3"},
        {R"({"seats": [{"frozen": 1}]})", "seat 0: \"frozen\" is true or false"},
        {R"({"seats": [{}, {}, {}, {}, {}]})", "\"seats\" is a list of at most four seats"},
        {R"({"seats": [{}, {"computer": true, "turns": []}]})",
         "seat 1: \"turns\" are pressed by a person, not a computer seat"},
        // Presses.
        {R"({"seats": [{}, {"turns": [[{"at": -0.5}]]}]})",
         "seat 1, turn 0, press 0: \"at\" is a number of seconds from 0 to 1000000"},
        {R"({"seats": [{"turns": [[{"die": 1}]]}]})", "seat 0, turn 0, press 0: \"at\" is missing"},
        {R"({"seats": [{"turns": ["none", [{"at": 1, "die": 2}]]}]})",
         "seat 0, turn 1, press 0: \"die\" is a whole number from 0 to 1"},
        {R"({"seats": [{"turns": [[{"at": 5}, {"at": 2}]]}]})",
         "seat 0, turn 0, press 1: presses come in the order of their \"at\""},
        {R"({"seats": [{"turns": ["never"]}]})",
         "seat 0, turn 0: a turn is a list of presses or \"none\""},
        // Draws and mode.
        {R"({"draws": {"random": [0]}})",
         "draws, random 0: an outcome is \"throw\" or steps from 1 to 5 forward or -1 to -5 "
         "back"},
        {R"({"draws": {"random": [2, 6]}})",
         "draws, random 1: an outcome is \"throw\" or steps from 1 to 5 forward or -1 to -5 "
         "back"},
        {R"({"draws": {"swap": [4]}})", "draws, swap 0: the seat is a whole number from 0 to 3"},
        {R"({"draws": {"computerDie": [0, 0.5]}})",
         "draws, computerDie 1: the die is a whole number from 0 to 1"},
        {R"({"mode": "online"})", "\"mode\" is \"offline\" or \"fallback\""},
        {R"({"scene": 3})", "\"scene\" is a scene name such as \"GameScene_0\""},
        {R"([1, 2])", "a scenario is a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so that a message left from the case before cannot pass
        // for this one.
        std::string error;
        // Each text is well-formed JSON, so the parsing succeeds and the refusal comes from the
        // scenario reader. A syntax error would throw here instead.
        EXPECT_FALSE(game::Scenario::fromJson(json::parse(c.text), &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(ScenarioReaderTest, TheShippedScenariosRead) {
    const std::filesystem::path dir = scenes::assetDir() + "/scenarios";
    int files = 0;
    // Every entry directly in the directory is read as a scenario, whatever its extension, so a
    // file of another kind put there fails this test. A missing directory makes the iterator
    // throw, which fails it as well.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        std::string error;
        EXPECT_TRUE(game::Scenario::fromFile(entry.path().string(), &error)) << error;
        ++files;
    }
    // Without a lower bound an empty directory would pass, because the loop would check nothing.
    EXPECT_GE(files, 2);
}
