#pragma once

// A running engine with an empty scene holding one canvas, and a quick way to place
// elements on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::testing {

struct UiWorld {
    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;

    UiWorld() {
        engine.registerScene("Ui", [](Scene&) {});
        engine.loadScene("Ui");
        scene = engine.scene();
        canvas = &scene->create("canvas");
        canvas->addComponent<Canvas>();
    }

    // An element centred at `centre` of its parent (the canvas unless given).
    GameObject& element(std::string name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = scene->create(std::move(name), parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(centre);
        return o;
    }

    void frame() { engine.step(1.0f / 60); }
};

struct UiTestScene : ::testing::Test, UiWorld {};

}  // namespace engine::testing
