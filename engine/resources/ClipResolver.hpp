#pragma once

#include <string_view>

namespace engine {

// Tells whether a clip name names a real sound. The window build provides one backed by its
// sound files; headless there is none and every clip counts as found.
class ClipResolver {
public:
    virtual ~ClipResolver() = default;
    virtual bool exists(std::string_view name) const = 0;
};

}  // namespace engine
