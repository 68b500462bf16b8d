#pragma once

// Pictures as textures, made on first use at the size they are shown at. SVG pictures are
// rasterised at widths rounded up to steps of about a fifth, so a picture that grows and
// shrinks (a pulse, a zoom) reuses a few textures instead of making one per frame; what is
// not drawn for a while is let go.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/sdl/PictureFiles.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const PictureFiles& files);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture at about `pixelWidth` wide (PNGs keep their own size); null texture when the
    // picture does not exist or cannot be read, which is said once per path.
    Texture get(const std::string& path, float pixelWidth);
    // Frees what was not used in the last `frames` frames; call once per frame.
    void endFrame(std::uint64_t frames = 300);
    std::size_t size() const;  // textures held

    static int rasterWidth(float pixelWidth);

private:
    Texture make(const PictureFile& file, int width, const std::string& path);

    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    const PictureFiles& files_;
    // By path, then by raster width (0 for pictures kept at their own size).
    std::map<std::string, std::map<int, Entry>, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
