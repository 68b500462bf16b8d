/*
 * Serves pictures as SDL textures, keeping each one by path and width until it goes unused. A
 * lookup picks a width, then returns a held texture, makes a quick scaled copy, rasterises on the
 * spot, or asks the worker and lends the nearest size meanwhile. The end of the frame turns
 * finished rasters into textures, advances the frame counter and lets go of idle entries. Settling
 * and ageing are both measured by that counter, so they work only if the frame end is called once
 * per frame.
 */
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
// Neighbouring steps differ by a factor of 2^(1/4), about 1.19.
constexpr float kStepsPerDoubling = 4;
constexpr int kSteadyFrames = 6;
constexpr float kQuickPixels = 160 * 160;

// Tells whether blending can be skipped. A failed lock answers false, which costs speed but keeps
// any transparency visible.
bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Rows are found through pitch, in bytes, because a row may be padded beyond its pixels.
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

// Entries hold raw SDL handles that the map would not free by itself. The renderer must still
// exist here, since destroying it also destroys its textures.
TextureCache::~TextureCache() {
    for (auto& [path, sizes] : textures_)
        for (auto& [width, e] : sizes) release(e);
}

void TextureCache::release(Entry& e) {
    SDL_DestroyTexture(e.texture.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    // Reset so that a slot about to be overwritten holds no dangling handles.
    e = {};
}

int TextureCache::rasterWidth(float pixelWidth) {
    // Written as a negation so that NaN also ends up at the minimum.
    if (!(pixelWidth > kMinWidth)) return kMinWidth;
    // Rounds up on a log scale: for 100, log2 is 6.644, times 4 is 26.58, up to 27, and 2^(27/4)
    // gives 108. The small subtraction keeps a width already on a step, such as 64, from being
    // pushed to the next one by rounding error.
    const float steps = std::ceil(std::log2(pixelWidth) * kStepsPerDoubling - 1e-4f);
    const auto w = static_cast<int>(std::lround(std::exp2(steps / kStepsPerDoubling)));
    return std::clamp(w, kMinWidth, kMaxWidth);
}

// The cache keeps ownership of the returned handle. Callers ask again each frame, because endFrame
// may destroy it.
Texture TextureCache::get(const std::string& path, float pixelWidth) {
    const PictureFile* file = files_.find(path);
    if (!file) {
        // insert tells whether the path is new, which limits the message to once. Nothing removes
        // a path from failed_, so it stays undrawn from then on.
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
    // May create an empty map for a new path; endFrame drops it if nothing was made. The reference
    // survives the same lookup in at(), as std::map nodes do not move.
    auto& sizes = textures_[path];
    const int wanted = w.steady ? w.steady : w.now;
    // A settled picture is drawn from a raster of its own, not from a scaled copy.
    if (auto it = sizes.find(wanted); it != sizes.end() && !(w.steady && it->second.scaled)) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Estimates the raster's area from the picture's proportions: at width 200, a picture half as
    // tall as wide has 20000 pixels and is small, while a square one has 40000 and is not.
    const bool small = wanted * wanted * file->size.y / file->size.x < kQuickPixels;
    if (small && !w.steady && !sizes.empty()) {
        // Still changing size: a quick scaled copy of a picture it has, at exactly the width
        // asked for, so the frame copies it pixel for pixel instead of stretching it.
        const int exact =
            std::clamp(static_cast<int>(std::lround(pixelWidth)), kMinWidth, kMaxWidth);
        if (const Texture* t = scaledCopy(sizes, exact)) return *t;
    }
    // Small pictures are quick to rasterise at once. A big one is rasterised in the frame
    // only when it was never drawn before; otherwise the one it has is stretched until the
    // new size comes from the worker.
    if (sizes.empty() || small) {
        const Texture* t = at(path, *file, wanted);
        return t ? *t : Texture{};
    }
    // pending_ holds what the worker still owes, so asking again every frame does not queue the
    // same raster twice.
    if (pending_.emplace(path, wanted).second) worker_.request({path, file->file, wanted});
    Entry& near = nearest(sizes, wanted);
    near.lastUsed = frame_;
    return near.texture;
}

const Texture* TextureCache::scaledCopy(std::map<int, Entry>& sizes, int width) {
    if (auto it = sizes.find(width); it != sizes.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    // Only entries with kept pixels can be a source. Scaled copies keep none, so a copy is never
    // made from a copy and blur does not build up.
    SDL_Surface* from = nullptr;
    for (auto it = sizes.lower_bound(width); it != sizes.end() && !from; ++it)
        from = it->second.pixels;  // the smallest raster at least as wide stays sharpest
    for (auto it = sizes.rbegin(); it != sizes.rend() && !from; ++it) from = it->second.pixels;
    if (!from) return nullptr;
    // At least 1, since a flat picture can round to nothing: 200 by 2 scaled to width 40 gives
    // 0.4.
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(from->h) * width / from->w)));
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, from->format->format);
    if (!to) return nullptr;
    Texture t;
    if (SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) t = fromSurface(to);
    SDL_FreeSurface(to);
    if (!t.texture) return nullptr;
    Entry e{t, frame_};
    e.scaled = true;
    return &sizes.emplace(width, e).first->second.texture;
}

TextureCache::Entry& TextureCache::nearest(std::map<int, Entry>& sizes, int width) {
    // The smallest one at least as wide stays sharp; else the widest there is.
    auto it = sizes.lower_bound(width);
    // Stepping back from the end needs at least one entry.
    return it != sizes.end() ? it->second : std::prev(sizes.end())->second;
}

const Texture* TextureCache::at(const std::string& path, const PictureFile& file, int width) {
    auto& sizes = textures_[path];
    auto it = sizes.find(width);
    if (it == sizes.end() || it->second.scaled) {
        SDL_Surface* pixels = nullptr;
        Texture made = make(file, width, path, &pixels);
        // Returns before the old entry is touched, so a scaled copy at this width survives a
        // failed raster.
        if (!made.texture) return nullptr;
        if (it != sizes.end()) release(it->second);
        Entry e{made, 0};
        e.pixels = pixels;
        it = sizes.insert_or_assign(width, e).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

// Counts consecutive frames at one exact width. The first sets the count to 0, so a picture
// settles on its seventh frame in a row; a skipped frame or another width in the same step starts
// over.
TextureCache::Widths TextureCache::widthFor(const std::string& path, float pixelWidth) {
    const int exact = std::clamp(static_cast<int>(std::lround(pixelWidth)), kMinWidth, kMaxWidth);
    const int rounded = rasterWidth(pixelWidth);
    auto it = steady_.find(path);
    if (it == steady_.end()) it = steady_.emplace(path, std::map<int, Steady>{}).first;
    Steady& s = it->second[rounded];
    if (s.width == exact && s.lastFrame + 1 >= frame_) {
        // Several requests in one frame count once.
        if (s.lastFrame != frame_) ++s.frames;
    } else {
        s = {exact, 0, frame_};
    }
    s.lastFrame = frame_;
    return {rounded, s.frames >= kSteadyFrames ? exact : 0};
}

// The texture gets its own copy of the pixels; the surface stays the caller's to free.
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

Texture TextureCache::make(const PictureFile& file, int width, const std::string& path,
                           SDL_Surface** keep) {
    SDL_Surface* surface =
        file.vector ? rasteriseSvg(file.file, width) : IMG_Load(file.file.string().c_str());
    Texture t;
    if (surface) {
        t = fromSurface(surface);
        // Small rasters are kept to make quick scaled copies from while a size changes.
        const bool small =
            static_cast<float>(surface->w) * static_cast<float>(surface->h) < kQuickPixels;
        // Ownership of the surface passes to the caller only in this case; otherwise it is freed
        // here.
        if (keep && t.texture && file.vector && small)
            *keep = surface;
        else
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
        // Cleared even when the raster failed, so that a later get can request it again.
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
    for (auto byPath = textures_.begin(); byPath != textures_.end();) {
        auto& sizes = byPath->second;
        for (auto it = sizes.begin(); it != sizes.end();) {
            // Scaled copies are made for one size on the way to another: gone once unused.
            const std::uint64_t keepFor = it->second.scaled ? 1 : frames;
            // A scaled copy used this frame has age 1 here and stays; unused in the next, it
            // reaches 2 and goes.
            if (frame_ - it->second.lastUsed > keepFor) {
                release(it->second);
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
