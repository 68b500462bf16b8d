#pragma once

#include <string>

namespace engine {

// A picture named by its resource path, as "Textures/dice/dice_2/end/5". An empty path is
// "no sprite": an image showing it draws nothing.
struct Sprite {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
