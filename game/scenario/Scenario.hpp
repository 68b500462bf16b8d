#pragma once

// A scenario: a map, where each seat stands and in what condition, and the values of the
// coming throws. Tests and the headless runner play it to pin a rule down exactly.
//
//   {"scene": "GameScene_0", "seed": 4,
//    "seats": [{"square": 10, "computer": true}, {"square": 12, "frozen": true},
//              {"caught": true}, {"timeouts": 1}],
//    "throws": [[2, 5], [3, 3]],   // taken in order, then random draws
//    "choices": [1, 0],            // dice a human seat 0 picks, in order (default 0)
//    "stopAfterTurns": 4}          // optional: ends when this many turns have begun

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"

namespace engine {
class Scene;
}

namespace game {

struct SeatSetup {
    int square = -1;  // -1: off the board, as at the start of a match
    bool frozen = false;
    bool caught = false;
    int timeouts = 3;
    std::optional<bool> computer;  // unset: as the mode says (seat 0 human, the others not)
};

struct Scenario {
    std::string scene = "GameScene_0";
    std::optional<std::uint64_t> seed;
    std::array<SeatSetup, 4> seats;
    std::vector<std::array<int, 2>> throws;
    std::vector<int> choices;
    int stopAfterTurns = 0;  // 0: play to the end

    static std::optional<Scenario> fromJson(const nlohmann::json& data, std::string* error);
    static std::optional<Scenario> fromFile(const std::string& path, std::string* error);
};

// Puts the seats where the scenario says and queues its throws; call it once the game
// scene's first frame has run. False (with a reason) when the scene is not a game scene or a
// square does not exist.
bool applyScenario(engine::Scene& scene, const Scenario& scenario, std::string* error);

// Presses the dice for a human seat 0 at once: throws, then picks the scripted die.
class ScenarioDriver final : public engine::Component {
public:
    std::vector<int> choices;
    void update(float dt) override;
    double nextEventIn() const override;

private:
    std::size_t nextChoice_ = 0;
};

}  // namespace game
