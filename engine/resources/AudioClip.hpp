#pragma once

#include <string>

namespace engine {

// A sound named by its resource name. An empty name is "no clip": playing it does nothing.
struct AudioClip {
    std::string name;

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
