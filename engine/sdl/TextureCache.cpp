#include "engine/sdl/TextureCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

namespace {
constexpr int kMinWidth = 4;
constexpr int kMaxWidth = 4096;
constexpr float kStepsPerDoubling = 4;
constexpr int kSteadyFrames = 6;
constexpr float kQuickPixels = 160 * 160;

bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 px = 0;
            std::memcpy(&px, row + x * s->format->BytesPerPixel, sizeof px);
            if ((px & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}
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
    if (failed_.contains(path)) return {};
    if (!file->vector) {
        const Texture* t = at(path, *file, 0);
        return t ? *t : Texture{};
    }
    const Widths w = widthFor(path, pixelWidth);
    auto& sizes = textures_[path];
    const int wanted = w.steady ? w.steady : w.now;
    if (auto it = sizes.find(wanted); it != sizes.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Small pictures are quick to make at once. A big one is rasterised in the frame only
    // when it was never drawn before; otherwise the one it has is stretched until the new
    // size comes from the worker.
    if (sizes.empty() || wanted * wanted * file->size.y / file->size.x < kQuickPixels) {
        const Texture* t = at(path, *file, wanted);
        return t ? *t : Texture{};
    }
    if (pending_.emplace(path, wanted).second) worker_.request({path, file->file, wanted});
    Entry& near = nearest(sizes, wanted);
    near.lastUsed = frame_;
    return near.texture;
}

TextureCache::Entry& TextureCache::nearest(std::map<int, Entry>& sizes, int width) {
    // The smallest one at least as wide stays sharp; else the widest there is.
    auto it = sizes.lower_bound(width);
    return it != sizes.end() ? it->second : std::prev(sizes.end())->second;
}

const Texture* TextureCache::at(const std::string& path, const PictureFile& file, int width) {
    auto& sizes = textures_[path];
    auto it = sizes.find(width);
    if (it == sizes.end()) {
        Texture made = make(file, width, path);
        if (!made.texture) return nullptr;
        it = sizes.emplace(width, Entry{made, 0}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

TextureCache::Widths TextureCache::widthFor(const std::string& path, float pixelWidth) {
    const int exact = std::clamp(static_cast<int>(std::lround(pixelWidth)), kMinWidth, kMaxWidth);
    const int rounded = rasterWidth(pixelWidth);
    auto it = steady_.find(path);
    if (it == steady_.end()) it = steady_.emplace(path, std::map<int, Steady>{}).first;
    Steady& s = it->second[rounded];
    if (s.width == exact && s.lastFrame + 1 >= frame_) {
        if (s.lastFrame != frame_) ++s.frames;
    } else {
        s = {exact, 0, frame_};
    }
    s.lastFrame = frame_;
    return {rounded, s.frames >= kSteadyFrames ? exact : 0};
}

Texture TextureCache::fromSurface(SDL_Surface* surface) const {
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.texture) return {};
    t.width = surface->w;
    t.height = surface->h;
    t.opaque = fullyOpaque(surface);
    SDL_SetTextureBlendMode(t.texture, t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
}

Texture TextureCache::make(const PictureFile& file, int width, const std::string& path) {
    SDL_Surface* surface =
        file.vector ? rasteriseSvg(file.file, width) : IMG_Load(file.file.string().c_str());
    Texture t;
    if (surface) {
        t = fromSurface(surface);
        SDL_FreeSurface(surface);
    }
    if (!t.texture) {
        failed_.insert(path);
        std::fprintf(stderr, "dicerace: cannot draw '%s': %s\n", file.file.string().c_str(),
                     SDL_GetError());
    }
    return t;
}

void TextureCache::takeFinishedRasters() {
    for (RasterDone& d : worker_.takeFinished()) {
        pending_.erase({d.job.path, d.job.width});
        if (!d.surface) continue;  // the stretched picture stays; nothing better to show
        Texture t = fromSurface(d.surface);
        SDL_FreeSurface(d.surface);
        if (t.texture) textures_[d.job.path].emplace(d.job.width, Entry{t, frame_});
    }
}

void TextureCache::endFrame(std::uint64_t frames) {
    takeFinishedRasters();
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
