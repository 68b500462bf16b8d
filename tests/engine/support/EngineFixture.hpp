#pragma once

#include <gtest/gtest.h>

#include <chrono>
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
    // Frames until `done` or 10 s of wall time, each waiting a little for the network.
    template <class Done>
    void framesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            if (engine.http().busy())
                engine.http().wait(0.02);
            else
                engine.webSockets().wait(0.02);
            frames(1);
        }
    }
};

}  // namespace enginetest
