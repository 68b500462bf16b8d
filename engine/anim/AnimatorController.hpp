#pragma once

// What an animator plays: named states, each lasting some seconds, with the ways out of them.
// Built in code or read from data, and shared (read only) by every animator that plays it.
//
//   {
//     "entry": "idle",                              optional: the first state by default
//     "states": [
//       {"name": "idle", "length": 1.0, "loop": true},
//       {"name": "jump", "length": 0.4, "next": "land"},
//       {"name": "land", "length": 0.2, "next": "idle"}
//     ],
//     "transitions": [
//       {"from": "idle", "trigger": "jump", "to": "jump"},
//       {"from": "*", "trigger": "hurt", "to": "land"}   "*": from any state
//     ],
//     "floats": {"blend": 0.5}                        optional: parameters and their defaults
//   }
//
// A state whose length runs out enters its `next` state; without one it stays (and, with
// `loop`, plays again for whoever draws it). `next` wins over `loop`.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds
    std::string next;  // empty: stay when the length runs out
    bool loop = false;
};

struct AnimatorTransition {
    std::string from;  // a state name, or AnimatorController::anyState
    std::string trigger;
    std::string to;
};

struct AnimatorFloat {
    std::string name;
    float defaultValue = 0;
};

struct AnimatorController {
    static constexpr std::string_view anyState = "*";

    std::string entry;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order
    std::vector<AnimatorFloat> floats;

    // Never throws: on malformed data it gives an empty controller and says why in `error`.
    static AnimatorController fromJson(const nlohmann::json& data, std::string* error);

    // True when every name used refers to something that exists and no state can hand on to
    // itself without time passing; otherwise false with the first problem in `error`.
    bool validate(std::string* error) const;

    int stateIndex(std::string_view name) const;  // -1 when there is none
    int entryIndex() const;
    bool hasTrigger(std::string_view name) const;
    int floatIndex(std::string_view name) const;  // -1 when there is none
};

}  // namespace engine
