/*
 * Feeds JSON to AnimatorController::fromJson and checks both outcomes: a filled controller with an
 * empty error text, or an empty controller with a message saying what is wrong and where. Lookups
 * by name, such as entryIndex and hasTrigger, are then tried on the parsed result. Bad content is
 * reported through the error pointer, which may be null, and not by an exception. Turning text
 * into a json value is a separate step done by the tests, so every input here is well-formed JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.hpp"

using namespace engine;
using nlohmann::json;

TEST(AnimatorControllerJson, ReadsEveryPart) {
    const json data = json::parse(R"({
        "entry": "idle",
        "states": [
            {"name": "jump", "length": 0.4, "next": "land"},
            {"name": "idle", "length": 1, "loop": true},
            {"name": "land"}
        ],
        "transitions": [
            {"from": "idle", "trigger": "jump", "to": "jump"},
            {"from": "*", "trigger": "hurt", "to": "land"}
        ],
        "floats": {"blend": 0.5, "tilt": -2}
    })");
    // Starts with old text so that the empty check below proves a successful read clears the
    // string instead of leaving it alone.
    std::string error = "stale";
    const AnimatorController c = AnimatorController::fromJson(data, &error);

    EXPECT_EQ(error, "");
    ASSERT_EQ(c.states.size(), 3u);
    // The entry is the second state listed, so an index of 1 can't come from falling back to the
    // first.
    EXPECT_EQ(c.entryIndex(), 1);
    EXPECT_FLOAT_EQ(c.states[0].length, 0.4f);
    EXPECT_EQ(c.states[0].next, "land");
    EXPECT_FALSE(c.states[0].loop);
    EXPECT_TRUE(c.states[1].loop);
    EXPECT_EQ(c.states[2].length, 0) << "length may be left out";
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[1].from, "*");
    EXPECT_EQ(c.transitions[1].to, "land");
    EXPECT_TRUE(c.hasTrigger("hurt"));
    // "land" is a state and the target of a transition, but no transition is triggered by it.
    EXPECT_FALSE(c.hasTrigger("land"));
    ASSERT_EQ(c.floats.size(), 2u);
    // Looked up by name, so the check doesn't depend on the order in which the object's keys were
    // read.
    EXPECT_EQ(c.floats[static_cast<std::size_t>(c.floatIndex("tilt"))].defaultValue, -2);
}

TEST(AnimatorControllerJson, EntryDefaultsToTheFirstState) {
    const AnimatorController c = AnimatorController::fromJson(
        json::parse(R"({"states": [{"name": "a"}, {"name": "b"}]})"), nullptr);
    EXPECT_EQ(c.entryIndex(), 0);
}

TEST(AnimatorControllerJson, MalformedDataGivesAnErrorAndAnEmptyController) {
    struct Case {
        const char* data;
        const char* error;  // a part of the message
    };
    // 1e300 is a finite double, so it parses as a number, yet it lies far above the largest float,
    // about 3.4e38. The misspelt "lenght" shows why unknown keys are refused: ignoring it would
    // quietly leave the state with length 0.
    const Case cases[] = {
        {R"(null)", "controller: expected an object"},
        {R"([{"name": "a"}])", "controller: expected an object"},
        {R"({})", "missing 'states'"},
        {R"({"states": {"name": "a"}})", "states: expected a list"},
        {R"({"states": []})", "there are no states"},
        {R"({"states": [3]})", "states[0]: expected an object"},
        {R"({"states": [{"length": 1}]})", "states[0]: missing 'name'"},
        {R"({"states": [{"name": 7}]})", "states[0].name: expected a string"},
        {R"({"states": [{"name": "a"}, {"name": "b", "length": "1"}]})",
         "states[1].length: expected a number"},
        {R"({"states": [{"name": "a", "length": 1e300}]})",
         "states[0].length: number out of range"},
        {R"({"states": [{"name": "a", "loop": 1}]})", "states[0].loop: expected true or false"},
        {R"({"states": [{"name": "a", "lenght": 1}]})", "states[0]: unknown key 'lenght'"},
        {R"({"states": [{"name": "a"}], "floats": [1]})", "floats: expected an object"},
        {R"({"states": [{"name": "a"}], "floats": {"blend": "x"}})",
         "floats.blend: expected a number"},
        {R"({"states": [{"name": "a"}], "transitions": {}})", "transitions: expected a list"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
         "transitions[0]: missing 'trigger'"},
        {R"({"states": [{"name": "a"}], "extra": 1})", "controller: unknown key 'extra'"},
        {R"({"states": [{"name": "a"}], "entry": "b"})", "entry state 'b' does not exist"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "two states are named 'a'"},
        {R"({"states": [{"name": "*"}]})", "'*' stands for any state"},
        {R"({"states": [{"name": "a", "length": -1}]})", "negative or endless length"},
        {R"({"states": [{"name": "a", "next": "b"}]})", "goes on to unknown state 'b'"},
        {R"({"states": [{"name": "a", "next": "b"}, {"name": "b", "next": "a"}]})",
         "comes back to itself through states of no length"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "trigger": "t", "to": "b"}]})",
         "enters unknown state 'b'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "c", "trigger": "t", "to": "a"}]})",
         "leaves unknown state 'c'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::string error;
        AnimatorController result;
        EXPECT_NO_THROW(result = AnimatorController::fromJson(json::parse(c.data), &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // Nothing half read may come back: even where the states were fine and just a transition
        // was bad, both lists are empty.
        EXPECT_TRUE(result.states.empty());
        EXPECT_TRUE(result.transitions.empty());
        EXPECT_NO_THROW(AnimatorController::fromJson(json::parse(c.data), nullptr));
    }
}

TEST(AnimatorControllerJson, StatesOfNoLengthMayChainWhenTheChainEnds) {
    std::string error;
    // a and b take no time, so entering a runs straight on to c, where 0.5 s must pass before a
    // comes round again. The loop is accepted because one state in it uses up time; with a and b
    // alone, as in the refused case above, it would turn without end.
    const AnimatorController c = AnimatorController::fromJson(
        json::parse(R"({"states": [{"name": "a", "next": "b"}, {"name": "b", "next": "c"},
                                   {"name": "c", "length": 0.5, "next": "a"}]})"),
        &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(c.states.size(), 3u);
}
