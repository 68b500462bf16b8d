#include "engine/sdl/Painter.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace engine::sdl {

namespace {
constexpr float kPixelsPerUnit = 100;  // a picture's own pixels per scene unit
constexpr SDL_Color kBars{22, 30, 44, 255};
// The backdrop in the bars is dimmed so the portrait screen stands out from it.
constexpr Color kBarBackdrop{0.55f, 0.55f, 0.6f, 1};
constexpr float kBackdropRasterWidth = 24;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void tint(const Texture& t, Color c) {
    SDL_SetTextureColorMod(t.texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t.texture, channel(c.a));
    // An opaque picture is copied without blending, unless it is fading.
    if (t.opaque)
        SDL_SetTextureBlendMode(t.texture, c.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// Pictures that are neither turned nor mirrored take the plain copy, which the software
// renderer does without a rotation pass; a texture of exactly the size shown is copied pixel
// for pixel.
void copy(SDL_Renderer* r, const Texture& t, const SDL_Rect* src, const SDL_FRect& dst,
          float degrees, bool flipX) {
    if (degrees == 0 && !flipX) {
        const bool exact = std::lround(dst.w) == (src ? src->w : t.width) &&
                           std::lround(dst.h) == (src ? src->h : t.height);
        if (exact) {
            const SDL_Rect whole{
                static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
            SDL_RenderCopy(r, t.texture, src, &whole);
        } else {
            SDL_RenderCopyF(r, t.texture, src, &dst);
        }
        return;
    }
    SDL_RenderCopyExF(r, t.texture, src, &dst, -degrees, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_FRect centred(Vec2 centre, float w, float h) {
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

// The horizontal position of a text in its box for each alignment column, 0 left .. 2 right.
int column(Text::Alignment a) {
    return static_cast<int>(a) % 3;
}
int row(Text::Alignment a) {
    return static_cast<int>(a) / 3;
}
}  // namespace

namespace {
// A clip in canvas units as window pixels, never reaching outside the viewport.
SDL_Rect clipOf(const Rect& clip, const Viewport& v) {
    const Vec2 topLeft = v.canvasToPixel({clip.min.x, clip.max.y});
    const Vec2 bottomRight = v.canvasToPixel({clip.max.x, clip.min.y});
    const int left = std::max(v.x, static_cast<int>(std::lround(topLeft.x)));
    const int top = std::max(v.y, static_cast<int>(std::lround(topLeft.y)));
    const int right = std::min(v.x + v.width, static_cast<int>(std::lround(bottomRight.x)));
    const int bottom = std::min(v.y + v.height, static_cast<int>(std::lround(bottomRight.y)));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer, const PictureFiles& files, TextPainter& texts)
    : renderer_(renderer), files_(files), textures_(renderer, files), texts_(texts) {
}

PaintCounts Painter::paint(const DrawList& list, const Viewport& v) {
    counts_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    paintBars(list, v);
    const SDL_Rect clip{v.x, v.y, v.width, v.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const DrawItem& item : list.world) paintWorld(item, list, v);
    const DrawItem* clippedBy = nullptr;  // the item whose clip is set, null for the viewport's
    for (const DrawItem& item : list.canvas) {
        if (item.clipped || clippedBy) {
            if (!item.clipped) {
                SDL_RenderSetClipRect(renderer_, &clip);
                clippedBy = nullptr;
            } else if (!clippedBy || !(clippedBy->clip == item.clip)) {
                const SDL_Rect inside = clipOf(item.clip, v);
                if (inside.w == 0 || inside.h == 0) continue;  // wholly outside its window
                SDL_RenderSetClipRect(renderer_, &inside);
                clippedBy = &item;
            }
        }
        if (item.text)
            paintText(item, v);
        else
            paintCanvasPicture(item, v);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.endFrame();
    texts_.endFrame();
    return counts_;
}

void Painter::paintBars(const DrawList& list, const Viewport& v) {
    int windowW = 0, windowH = 0;
    if (list.world.empty() || SDL_GetRendererOutputSize(renderer_, &windowW, &windowH) != 0) return;
    const std::vector<PixelRect> bars = v.bars(windowW, windowH);
    const PictureFile* file = bars.empty() ? nullptr : files_.find(*list.world.front().picture);
    if (!file) return;
    const PixelRect at = Viewport::cover(file->size, windowW, windowH);
    // Rasterised tiny and stretched, the landscape blurs into colour and shape: the board
    // painted on it does not read as a second board beside the real one.
    Texture t = textures_.get(*list.world.front().picture, kBackdropRasterWidth);
    if (!t.texture) return;  // the plain bars, until the picture is ready
    tint(t, kBarBackdrop);
    const SDL_Rect dst{at.x, at.y, at.width, at.height};
    // Each bar clips the one picture, so only the bars' pixels are drawn.
    for (const PixelRect& b : bars) {
        const SDL_Rect clip{b.x, b.y, b.width, b.height};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ++counts_.pictures;
}

void Painter::paintWorld(const DrawItem& item, const DrawList& list, const Viewport& v) {
    const PictureFile* file = files_.find(*item.picture);
    if (!file) {
        ++counts_.missing;
        return;
    }
    const float ppu = v.pixelsPerSceneUnit(list.cameraHalfHeight);
    const float w = file->size.x / kPixelsPerUnit * ppu * item.size.x;
    const float h = file->size.y / kPixelsPerUnit * ppu * item.size.y;
    if (w < 0.5f || h < 0.5f) return;
    const Vec2 at = v.sceneToPixel(item.centre, list.cameraCentre, list.cameraHalfHeight);
    const float reach = std::max(w, h);
    if (at.x + reach < v.x || at.x - reach > v.x + v.width || at.y + reach < v.y ||
        at.y - reach > v.y + v.height)
        return;  // off screen: no need to make its texture
    Texture t = textures_.get(*item.picture, w);
    if (!t.texture) {
        ++counts_.missing;
        return;
    }
    tint(t, item.color);
    copy(renderer_, t, nullptr, centred(at, w, h), item.degrees, item.flipX);
    ++counts_.pictures;
}

void Painter::paintCanvasPicture(const DrawItem& item, const Viewport& v) {
    const PictureFile* file = files_.find(*item.picture);
    if (!file) {
        ++counts_.missing;
        return;
    }
    const float k = v.pixelsPerCanvasUnit();
    float w = item.size.x * k, h = item.size.y * k;
    if (item.preserveAspect && file->size.x > 0 && file->size.y > 0) {
        const float fit = std::min(w / file->size.x, h / file->size.y);
        w = file->size.x * fit;
        h = file->size.y * fit;
    }
    if (w < 0.5f || h < 0.5f) return;
    Texture t = textures_.get(*item.picture, w);
    if (!t.texture) {
        ++counts_.missing;
        return;
    }
    tint(t, item.color);
    SDL_FRect dst = centred(v.canvasToPixel(item.centre), w, h);
    SDL_Rect src{0, 0, t.width, t.height};
    if (item.fill < 1) {  // a bar filled from the left
        src.w = std::max(1, static_cast<int>(std::lround(t.width * item.fill)));
        dst.w *= item.fill;
    }
    copy(renderer_, t, &src, dst, item.degrees, item.flipX);
    ++counts_.pictures;
}

Texture Painter::fitText(const std::string& text, int pixelSize, float boxW, float boxH,
                         Text::Alignment a) {
    // A box with room for two lines wraps; a one-line box (a name, a count) keeps its text
    // on one line, shrunk or cut to fit, as a name plate does. The lines of a wrapped text
    // line up as the text does in its box.
    if (boxH >= 1.8f * pixelSize)
        return texts_.get(text, pixelSize, static_cast<int>(boxW),
                          static_cast<TextPainter::Lines>(column(a)));
    return texts_.fitLine(text, pixelSize, static_cast<int>(boxW));
}

void Painter::paintText(const DrawItem& item, const Viewport& v) {
    const float k = v.pixelsPerCanvasUnit();
    const int pixelSize = static_cast<int>(std::lround(item.text->fontSize * item.textScale * k));
    const float boxW = item.size.x * k, boxH = item.size.y * k;
    const Text::Alignment a = item.text->alignment;
    Texture t = fitText(item.text->text, pixelSize, boxW, boxH, a);
    if (!t.texture) return;
    const Vec2 centre = v.canvasToPixel(item.centre);
    const float left = centre.x - boxW * 0.5f, top = centre.y - boxH * 0.5f;
    const float x = left + (boxW - t.width) * 0.5f * column(a);
    const float y = top + (boxH - t.height) * 0.5f * row(a);
    // A soft shadow keeps light text readable on bright pictures.
    const float drop = std::max(1.0f, pixelSize / 16.0f);
    SDL_FRect dst{x + drop, y + drop, static_cast<float>(t.width), static_cast<float>(t.height)};
    tint(t, {0, 0, 0, item.color.a * 0.35f});
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    dst.x -= drop;
    dst.y -= drop;
    tint(t, item.color);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    ++counts_.texts;
}

}  // namespace engine::sdl
