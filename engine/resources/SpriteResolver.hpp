#pragma once

#include <string_view>

namespace engine {

// Tells whether a sprite path names a real picture. The window build provides one backed by
// its texture files; headless there is none and every path counts as found, so the game's
// logic runs the same without any assets.
class SpriteResolver {
public:
    virtual ~SpriteResolver() = default;
    virtual bool exists(std::string_view path) const = 0;
};

}  // namespace engine
