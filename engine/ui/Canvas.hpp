#pragma once

// The root of a UI tree. Canvas coordinates are the canvas object's own space: the origin at
// the centre, y up, and the reference size wide and tall, whatever the real screen is (the
// window build scales it to fit). The canvas object needs no RectTransform; its rectangle is
// the reference size around its origin. A canvas inside another acts as a panel of its
// reference size: points keep the outermost canvas's coordinates.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas final : public Component {
public:
    // The reference size is fixed when the canvas is made: the rectangles below remember it.
    explicit Canvas(Vec2 referenceSize = {720, 1280})
        : Component(Updates::No), referenceSize_(referenceSize) {}
    Vec2 referenceSize() const { return referenceSize_; }
    void onAttach() override;

    // The outermost canvas object at or above `obj`; null when it is not in a UI tree.
    static GameObject* rootOf(GameObject& obj);

private:
    Vec2 referenceSize_;
};

}  // namespace engine
