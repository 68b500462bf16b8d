/*
 * Turns names into sprite and clip values, logging the requests and asking a resolver, if one is
 * set, whether the name exists. A missing sprite comes back empty while a missing clip keeps its
 * name, and both share one set of names already warned about.
 */
#include "engine/resources/Resources.hpp"

#include <cstdio>

namespace engine {

Sprite Resources::loadSprite(std::string_view path) {
    if (path.empty()) return {};
    if (logging_) sprites_.record(path);
    if (resolver_ && !resolver_->exists(path)) {
        warnMissing("sprite", path);
        return {};
    }
    return Sprite{std::string(path)};
}

AudioClip Resources::loadClip(std::string_view name) {
    if (name.empty()) return {};
    if (logging_) clips_.record(name);
    if (clipResolver_ && !clipResolver_->exists(name)) warnMissing("sound", name);
    return AudioClip{std::string(name)};
}

void Resources::setSpriteResolver(std::unique_ptr<SpriteResolver> resolver) {
    resolver_ = std::move(resolver);
    // A new resolver may know other pictures, so names still missing are reported again.
    warnedMissing_.clear();
}

void Resources::setClipResolver(std::unique_ptr<ClipResolver> resolver) {
    clipResolver_ = std::move(resolver);
}

void Resources::clearLog() {
    sprites_.clear();
    clips_.clear();
}

void Resources::warnMissing(std::string_view what, std::string_view path) {
    // Once per path: a missing dice face asked for every frame must not flood the output.
    if (!warnedMissing_.emplace(path).second) return;
    // Views need not end in a null character, so their lengths are passed along.
    std::fprintf(stderr, "dicerace: no %.*s at '%.*s'\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(path.size()), path.data());
}

}  // namespace engine
