#pragma once

// Draws a frame's draw list into the window: the world through the camera, clipped to the
// portrait viewport, then the canvas over it. The bars around the viewport show the world's
// backdrop (the picture drawn first), dimmed and scaled to cover the window.

#include "engine/render/DrawList.hpp"
#include "engine/render/Viewport.hpp"
#include "engine/sdl/PictureFiles.hpp"
#include "engine/sdl/TextPainter.hpp"
#include "engine/sdl/TextureCache.hpp"

struct SDL_Renderer;

namespace engine::sdl {

struct PaintCounts {
    int pictures = 0;
    int texts = 0;
    int missing = 0;
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, const PictureFiles& files, TextPainter& texts);

    PaintCounts paint(const DrawList& list, const Viewport& viewport);
    TextureCache& textures() { return textures_; }

private:
    void paintBars(const DrawList& list, const Viewport& v);
    void paintWorld(const DrawItem& item, const DrawList& list, const Viewport& v);
    void paintCanvasPicture(const DrawItem& item, const Viewport& v);
    void paintText(const DrawItem& item, const Viewport& v);
    Texture fitText(const std::string& text, int pixelSize, float boxW, float boxH,
                    Text::Alignment a);

    SDL_Renderer* renderer_;
    const PictureFiles& files_;
    TextureCache textures_;
    TextPainter& texts_;
    PaintCounts counts_;
};

}  // namespace engine::sdl
