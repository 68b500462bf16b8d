#pragma once

// A line or block of text drawn in its element's rectangle.

#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Text final : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    Text() : Component(Updates::No) {}
    explicit Text(std::string initial) : Component(Updates::No), text(std::move(initial)) {}

    std::string text;  // UTF-8
    float fontSize = 14;
    Color color{0, 0, 0, 1};
    Alignment alignment = Alignment::UpperLeft;
};

}  // namespace engine
