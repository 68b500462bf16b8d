#pragma once

// The pictures on disk: resource path "Textures/ui/ice" is the file
// "<art folder>/Textures/ui/ice.svg" (or ".png"). The folder is read once, so asking whether
// a picture exists costs no file access while the game runs.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/resources/SpriteResolver.hpp"

namespace engine::sdl {

struct PictureFile {
    std::filesystem::path file;
    bool vector = false;  // SVG, rasterised at the size it is shown at
    Vec2 size;            // its own size in pixels (SVG width and height)
};

class PictureFiles : public SpriteResolver {
public:
    explicit PictureFiles(std::filesystem::path folder);

    bool exists(std::string_view path) const override { return find(path) != nullptr; }
    const PictureFile* find(std::string_view path) const;
    std::size_t size() const { return files_.size(); }
    const std::filesystem::path& folder() const { return folder_; }

    // The width and height an SVG declares; nothing when it declares none that we can read.
    static std::optional<Vec2> svgSize(std::string_view svgText);

private:
    void add(const std::filesystem::path& file);

    std::filesystem::path folder_;
    std::map<std::string, PictureFile, std::less<>> files_;
};

}  // namespace engine::sdl
