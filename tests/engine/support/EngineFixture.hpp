#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace enginetest {

inline constexpr float kFrame = 1.0f / 60.0f;

// An engine with an empty scene loaded, stepped in fixed frames.
struct EngineFixture : ::testing::Test {
    std::vector<std::string> log;  // made before the engine so that it outlives the scene
    engine::Engine engine;
    engine::Scene* scene = nullptr;

    EngineFixture() {
        engine.registerScene("Test", [](engine::Scene&) {});
        engine.registerScene("Other", [](engine::Scene&) {});
        engine.loadScene("Test");
        scene = engine.scene();
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.step(dt);
        scene = engine.scene();
    }
};

}  // namespace enginetest
