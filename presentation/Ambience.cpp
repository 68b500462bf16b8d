#include "presentation/Ambience.hpp"

#include <cstddef>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "presentation/Translate.hpp"

namespace game {

namespace {

// Every draw here comes from the scenery source: none of it may change the match.

struct Heights {
    float low, high;
};
constexpr Heights jungleSky{-5.52f, -0.5f};
constexpr Heights mountainSky{-1.0f, 5.0f};
constexpr float birdSideX = 4.8f;  // just off the board's left and right edges
constexpr float birdDepth = -2.0f;
constexpr float leftwardDirX = -2.0f;

float wholeSeconds(engine::Random& random, int from, int to) {
    return static_cast<float>(random.range(from, to));
}

// Gives each loop its own phase so that neighbours do not move in step.
void desynchronise(engine::Random& random, const std::vector<engine::Animator*>& animators) {
    for (engine::Animator* a : animators)
        if (a) a->setFloat("offset", random.rangeFloat(0.1f, 1.0f));
}

// Birds enter on the left flying the way their template says, or on the right mirrored and
// flying left.
void spawnBird(engine::Component& owner, const engine::Template& bird, Heights sky,
               const char* callName) {
    engine::Random& random = owner.engine().sceneryRandom();
    const bool fromRight = random.range(0, 1) == 1;
    const float y = random.rangeFloat(sky.low, sky.high);
    const float x = fromRight ? birdSideX : -birdSideX;
    engine::GameObject& made = owner.scene().instantiate(bird, engine::Vec3{x, y, birdDepth});
    if (fromRight) {
        if (auto* picture = made.getComponentInChildren<engine::SpriteRenderer>())
            picture->flipX = true;
        if (auto* drift = made.getComponent<translate>()) drift->dir.x = leftwardDirX;
    }
    owner.invoke(callName, wholeSeconds(random, 10, 14));
}

void startBirdsAndButterflies(engine::Component& owner, AmbienceProps& props,
                              const char* birdCall) {
    engine::Random& random = owner.engine().sceneryRandom();
    desynchronise(random, props.butterfly);
    owner.invoke(birdCall, wholeSeconds(random, 10, 14));
}

void startVolcano(engine::Component& owner, AmbienceProps& props) {
    engine::Random& random = owner.engine().sceneryRandom();
    desynchronise(random, props.lava);
    owner.invoke("RaiseSmoke", wholeSeconds(random, 5, 9));
    // A sound now and then: nothing waits for it, so a fast run need not stop for it.
    owner.invokeRepeating("play2_3", 5.0f, 20.0f, engine::CallTiming::AnyFrame);
    if (props.batrigid) props.batrigid->velocity = engine::Vec2{1.3f, 1.3f};
}

}  // namespace

void startAmbience(engine::Component& owner, const std::string& sceneName, AmbienceProps& props) {
    if (sceneName == "GameScene_0")
        startBirdsAndButterflies(owner, props, "spawnbirdJungle");
    else if (sceneName == "GameScene_1")
        startVolcano(owner, props);
    else if (sceneName == "GameScene_2")
        startBirdsAndButterflies(owner, props, "spawnbirdMontain");
}

void spawnbirdJungle(engine::Component& owner, const engine::Template& bird) {
    spawnBird(owner, bird, jungleSky, "spawnbirdJungle");
}

void spawnbirdMontain(engine::Component& owner, const engine::Template& bird) {
    spawnBird(owner, bird, mountainSky, "spawnbirdMontain");
}

void RaiseSmoke(engine::Component& owner, const std::vector<engine::Animator*>& smoke) {
    engine::Random& random = owner.engine().sceneryRandom();
    if (!smoke.empty()) {
        const int last = static_cast<int>(smoke.size()) - 1;
        if (engine::Animator* vent = smoke[static_cast<std::size_t>(random.range(0, last))])
            vent->setTrigger("show");
    }
    // Keeps going without vents so that the schedule does not hinge on the scene data.
    owner.invoke("RaiseSmoke", wholeSeconds(random, 5, 6));
}

}  // namespace game
