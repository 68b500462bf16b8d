#pragma once

// How animator states look: the pictures a state cycles through, its motion, and whether it
// hides the object's own picture. Read from the art's "states.json"; a state that is not listed
// draws the object's own picture, still.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Motion.hpp"
#include "engine/resources/Sprite.hpp"

namespace engine {

struct StateLook {
    std::vector<Sprite> frames;
    float fps = 0;  // 0: the frames are spread over the state's length
    Motion motion = Motion::None;
    bool hide = false;

    // The frame shown `t` seconds into a state `length` seconds long; null without frames.
    const Sprite* frameAt(double t, float length) const;
};

class StateArt {
public:
    // Parses the JSON text; on a fault returns nothing and says where in `error`.
    static std::optional<StateArt> parse(std::string_view json, std::string* error);
    static std::optional<StateArt> fromFile(const std::string& path, std::string* error);

    // The look of `state` on an object whose own picture is `ownPicture` (empty when it has
    // none): "<picture>#<state>" first, then the state name alone; null when neither is listed.
    const StateLook* find(std::string_view ownPicture, std::string_view state) const;
    std::size_t size() const { return looks_.size(); }
    // Every picture some state shows, for checking that the art is complete.
    std::vector<std::string> allFrames() const;

private:
    std::map<std::string, StateLook, std::less<>> looks_;
};

}  // namespace engine
