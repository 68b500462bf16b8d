#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Engine.hpp"

namespace presentationtest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A seeded engine with one empty scene, stepped in 60 Hz frames.
struct PropsFixture : ::testing::Test {
    engine::Engine engine;
    engine::Scene* scene = nullptr;

    explicit PropsFixture(std::uint64_t seed = 7, const std::string& sceneName = "Test")
        : engine(seed) {
        engine.registerScene(sceneName, [](engine::Scene&) {});
        engine.loadScene(sceneName);
        scene = engine.scene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    double now() const { return engine.time().time(); }
    bool alive(std::uint64_t id) const { return scene->byId(id) != nullptr; }
};

// An idle loop that leaves on `trigger` for a one-second state and comes back, with the
// "offset" parameter the map props use to stagger their loops.
inline std::shared_ptr<engine::AnimatorController> oneShotController(const std::string& trigger) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->states = {{"idle", 1.0f, "", true}, {trigger, 1.0f, "idle", false}};
    c->transitions = {{"idle", trigger, trigger}};
    c->floats = {{"offset", 0.0f}};
    return c;
}

}  // namespace presentationtest
