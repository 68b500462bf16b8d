#include "engine/sdl/TextureCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

namespace {
constexpr int kMinWidth = 4;
constexpr int kMaxWidth = 4096;
constexpr float kStepsPerDoubling = 4;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const PictureFiles& files)
    : renderer_(renderer), files_(files) {
}

TextureCache::~TextureCache() {
    for (auto& [path, sizes] : textures_)
        for (auto& [width, e] : sizes) SDL_DestroyTexture(e.texture.texture);
}

int TextureCache::rasterWidth(float pixelWidth) {
    if (!(pixelWidth > kMinWidth)) return kMinWidth;
    const float steps = std::ceil(std::log2(pixelWidth) * kStepsPerDoubling - 1e-4f);
    const auto w = static_cast<int>(std::lround(std::exp2(steps / kStepsPerDoubling)));
    return std::clamp(w, kMinWidth, kMaxWidth);
}

Texture TextureCache::get(const std::string& path, float pixelWidth) {
    const PictureFile* file = files_.find(path);
    if (!file) {
        if (failed_.insert(path).second)
            std::fprintf(stderr, "dicerace: no picture for '%s'\n", path.c_str());
        return {};
    }
    const int width = file->vector ? rasterWidth(pixelWidth) : 0;
    auto byPath = textures_.find(path);
    if (byPath == textures_.end()) {
        if (failed_.contains(path)) return {};
        byPath = textures_.emplace(path, std::map<int, Entry>{}).first;
    }
    auto& sizes = byPath->second;
    auto it = sizes.find(width);
    if (it == sizes.end()) {
        Texture made = make(*file, width, path);
        if (!made.texture) return {};
        it = sizes.emplace(width, Entry{made, 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

Texture TextureCache::make(const PictureFile& file, int width, const std::string& path) {
    SDL_Surface* surface = nullptr;
    if (file.vector) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.file.string().c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, width, 0);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.file.string().c_str());
    }
    Texture t;
    if (surface) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        t.width = surface->w;
        t.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!t.texture) {
        failed_.insert(path);
        std::fprintf(stderr, "dicerace: cannot draw '%s': %s\n", file.file.string().c_str(),
                     SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

void TextureCache::endFrame(std::uint64_t frames) {
    ++frame_;
    if (frame_ % 60 != 0) return;  // looking once a second is plenty
    for (auto byPath = textures_.begin(); byPath != textures_.end();) {
        auto& sizes = byPath->second;
        for (auto it = sizes.begin(); it != sizes.end();) {
            if (frame_ - it->second.lastUsed > frames) {
                SDL_DestroyTexture(it->second.texture.texture);
                it = sizes.erase(it);
            } else {
                ++it;
            }
        }
        byPath = sizes.empty() ? textures_.erase(byPath) : std::next(byPath);
    }
}

std::size_t TextureCache::size() const {
    std::size_t n = 0;
    for (const auto& [path, sizes] : textures_) n += sizes.size();
    return n;
}

}  // namespace engine::sdl
