#pragma once

// Sprites and sound clips by resource path. Loading only names things: the window build draws
// and plays them, headless they are just names. Every request is logged (unless that is turned
// off) so that tests can check which pictures and sounds the game asked for.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AudioClip.hpp"
#include "engine/resources/ClipResolver.hpp"
#include "engine/resources/RequestLog.hpp"
#include "engine/resources/Sprite.hpp"
#include "engine/resources/SpriteResolver.hpp"

namespace engine {

class Resources {
public:
    // The sprite at `path`; an empty (none) sprite when the resolver knows no such picture or
    // the path is empty. Every non-empty path is logged (while logging), found or not.
    Sprite loadSprite(std::string_view path);
    // The clip named `name`, even when the resolver knows no such sound (that is said once):
    // a sound that is not heard changes nothing else, so the game goes on as it would headless.
    AudioClip loadClip(std::string_view name);

    // Null (the default) means headless: every path resolves.
    void setSpriteResolver(std::unique_ptr<SpriteResolver> resolver);
    void setClipResolver(std::unique_ptr<ClipResolver> resolver);

    std::vector<std::string> requested() const { return sprites_.inOrder(); }
    bool wasRequested(std::string_view path) const { return sprites_.contains(path); }
    std::vector<std::string> requestedClips() const { return clips_.inOrder(); }
    bool wasClipRequested(std::string_view name) const { return clips_.contains(name); }
    // Forgets the sprite and clip requests so far.
    void clearLog();
    // Whether requests are logged from now on (they are by default). A run whose log nobody
    // reads (a simulated match) goes without: the log keeps every path it is given.
    void setLogging(bool on) { logging_ = on; }

private:
    void warnMissing(std::string_view what, std::string_view path);

    std::unique_ptr<SpriteResolver> resolver_;
    std::unique_ptr<ClipResolver> clipResolver_;
    RequestLog sprites_;
    RequestLog clips_;
    std::set<std::string, std::less<>> warnedMissing_;
    bool logging_ = true;
};

}  // namespace engine
