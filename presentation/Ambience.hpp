#pragma once

// The life of each map around the board: birds crossing in the jungle and mountain maps,
// butterflies and lava out of step with each other, smoke, a bat and a recurring sound in the
// volcano map. The scene controller owns the timing: it registers "spawnbirdJungle",
// "spawnbirdMontain", "RaiseSmoke" and "play2_3" as its own operations by name, and these
// functions do their work and schedule the next call on it.

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
class Animator;
class Body2D;
}  // namespace engine

namespace game {

struct AmbienceProps {
    std::vector<engine::Template> bird;  // the first one is flown
    std::vector<engine::Animator*> butterfly;
    std::vector<engine::Animator*> lava;
    std::vector<engine::Animator*> smoke;
    engine::Body2D* batrigid = nullptr;
};

// Starts the props of the scene named `sceneName`; other scenes have none.
void startAmbience(engine::Component& owner, const std::string& sceneName, AmbienceProps& props);

// One bird from a random side at a random height of the lower board; then the next one.
void spawnbirdJungle(engine::Component& owner, const engine::Template& bird);
// The same over the upper board.
void spawnbirdMontain(engine::Component& owner, const engine::Template& bird);
// One puff from a randomly chosen vent; then the next one.
void RaiseSmoke(engine::Component& owner, const std::vector<engine::Animator*>& smoke);

}  // namespace game
