#pragma once

// A scenario: a map and a mode, where each seat stands and in what condition, who plays it and
// when its person presses, and the outcomes of the coming draws. Tests and the headless runner
// play it to pin a rule down exactly.
//
//   {"scene": "GameScene_0", "seed": 4, "mode": "offline",
//    "seats": [{"square": 25, "turns": [[{"at": 0.5}, {"at": 3, "die": 1}], "none"]},
//              {"square": 12, "frozen": true},
//              {"caught": true, "computer": false},
//              {"timeouts": 0}],
//    "throws": [[2, 5], [3, 3]],
//    "choices": [1, 0],
//    "draws": {"random": [3, -2, "throw"], "swap": [2], "computerDie": [1]},
//    "stopAfterTurns": 4}
//
// Every key is optional; a key that is not one of these, or a value out of its range, makes
// the whole scenario invalid with a message that names it.
// - "mode": "offline" (no fee, no prize; what the headless runner plays unless told) or
//   "fallback", the local match that an online wait falls back to: the fee is charged at the
//   start and the prize paid to a winning seat 0. The waiting room itself is skipped.
// - A seat: "square" (-1, off the board, is the start) where it stands as if it had walked
//   there; "frozen", "caught"; "timeouts" left, 0 to 3 (0 shows the out-of-time badge and its
//   turns are skipped); "computer". Unset "computer" is what the offline match makes of the
//   seat: seat 0 is a person, seats 1 to 3 are computer seats.
// - A person's seat presses the dice by script: "turns" lists that seat's turns in order, each
//   a list of presses or "none" (no press at all, so the turn times out). A press {"at": s,
//   "die": d} presses die d (0 by default) s seconds after the seat's turn began; whether it
//   throws, chooses or is ignored is up to the dice at that moment. "turns" makes the seat a
//   person. A person's turns beyond the list (or all of them, without "turns") press at once:
//   throw, then choose die 0, or for seat 0 the next of "choices".
// - "throws": the values of the coming throws, taken in order, then drawn.
// - "draws": the coming outcomes of the random square (steps forward 1 to 5, back -1 to -5,
//   or "throw" for an extra throw), the swap partners (seat numbers; one that is not ahead of
//   the landing seat is passed over for a drawn one) and the computer's dice where its rule
//   leaves the die to chance (0 or 1). Each list is taken in order, then the draws are made.
// - "stopAfterTurns": the headless run ends as the turn after this many begins (0: at the end).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ScriptedDraws.hpp"

namespace engine {
class Scene;
}

namespace game {

struct Press {
    double at = 0;  // seconds after the seat's turn began
    int die = 0;
};
using PersonTurn = std::vector<Press>;  // empty: the seat does not press in this turn

struct SeatSetup {
    int square = -1;  // -1: off the board, as at the start of a match
    bool frozen = false;
    bool caught = false;
    int timeouts = 3;
    std::optional<bool> computer;  // unset: seat 0 a person, seats 1 to 3 computer seats
    std::optional<std::vector<PersonTurn>> turns;  // set: a person who presses by script
};

enum class ScenarioMode { Offline, Fallback };

struct Scenario {
    std::string scene = "GameScene_0";
    std::optional<std::uint64_t> seed;
    std::optional<ScenarioMode> mode;  // unset: the mode the game scene was loaded in
    std::array<SeatSetup, 4> seats;
    std::vector<std::array<int, 2>> throws;
    std::vector<int> choices;
    ScriptedDraws draws;
    int stopAfterTurns = 0;  // 0: play to the end

    static std::optional<Scenario> fromJson(const nlohmann::json& data, std::string* error);
    static std::optional<Scenario> fromFile(const std::string& path, std::string* error);
};

// Sets the mode, puts the seats where the scenario says and queues its throws and draws; call
// it once the game scene's first frame has run. False (with a reason) when the scene is not a
// game scene or a square does not exist.
bool applyScenario(engine::Scene& scene, const Scenario& scenario, std::string* error);

}  // namespace game
