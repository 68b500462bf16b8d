#pragma once

// Pictures as textures, made on first use at the size they are shown at. While a picture's
// size keeps changing (a pulse, a zoom) it is rasterised at widths rounded up to steps of
// about a fifth and stretched, so it reuses a few textures instead of making one per frame;
// once it has been shown at one width for a few frames it gets a texture of exactly that
// width (made off the main thread, see RasterWorker), which is copied pixel for pixel (much
// cheaper for the software renderer). Opaque
// pictures are drawn without blending. What is not drawn for a while is let go.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/sdl/PictureFiles.hpp"
#include "engine/sdl/RasterWorker.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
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
    Texture make(const PictureFile& file, int width, const std::string& path,
                 SDL_Surface** keep = nullptr);
    Texture fromSurface(SDL_Surface* surface) const;
    // The texture at `width`, made now when missing; null when it cannot be made.
    const Texture* at(const std::string& path, const PictureFile& file, int width);
    void takeFinishedRasters();

    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
        SDL_Surface* pixels = nullptr;  // a small picture's raster, kept to scale copies from
        bool scaled = false;            // a scaled copy, not a raster of its own
    };
    static void release(Entry& e);
    const Texture* scaledCopy(std::map<int, Entry>& sizes, int width);
    // How long a picture has been asked for at one exact width.
    struct Steady {
        int width = 0;
        int frames = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Widths {
        int now = 0;     // the width to draw at this frame
        int steady = 0;  // the exact width it has settled at, 0 while still changing
    };
    Widths widthFor(const std::string& path, float pixelWidth);
    static Entry& nearest(std::map<int, Entry>& sizes, int width);
    SDL_Renderer* renderer_;
    const PictureFiles& files_;
    // By path, then by raster width (0 for pictures kept at their own size).
    std::map<std::string, std::map<int, Entry>, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
    // By path, then by the rounded-up width the picture is asked for at, so a picture shown
    // at two sizes (a figure on the board and on its panel) settles at both.
    std::map<std::string, std::map<int, Steady>, std::less<>> steady_;
    std::set<std::pair<std::string, int>> pending_;
    std::uint64_t frame_ = 0;
    RasterWorker worker_;  // last: it stops before the maps it fills are gone
};

}  // namespace engine::sdl
