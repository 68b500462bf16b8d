#pragma once

// The sounds on disk: clip "Sounds/Coin" is the file "<audio folder>/Sounds/Coin.ogg" (or
// ".wav", when there is no ".ogg"). The folder is read once, so asking whether a sound
// exists costs no file access while the game runs.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/resources/ClipResolver.hpp"

namespace engine::sdl {

class SoundFiles : public ClipResolver {
public:
    explicit SoundFiles(std::filesystem::path folder);

    bool exists(std::string_view name) const override { return files_.contains(name); }
    // The file of clip `name`; empty when there is none.
    std::filesystem::path file(std::string_view name) const;
    std::size_t size() const { return files_.size(); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
};

}  // namespace engine::sdl
