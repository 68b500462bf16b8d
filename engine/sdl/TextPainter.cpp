#include "engine/sdl/TextPainter.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

namespace {
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 200;
}  // namespace

std::vector<std::string> TextPainter::fontCandidates() {
    // Bold reads better on the small panels; DejaVu carries the Arabic script's letters too.
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
            "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"};
}

TextPainter::TextPainter(SDL_Renderer* renderer, std::string fontFile) : renderer_(renderer) {
    std::error_code ec;
    if (!fontFile.empty() && std::filesystem::exists(fontFile, ec)) {
        fontFile_ = std::move(fontFile);
    } else {
        if (!fontFile.empty())
            std::fprintf(stderr, "dicerace: font '%s' not found\n", fontFile.c_str());
        for (const auto& f : fontCandidates())
            if (std::filesystem::exists(f, ec)) {
                fontFile_ = f;
                break;
            }
    }
    if (fontFile_.empty()) std::fprintf(stderr, "dicerace: no font found; texts are not shown\n");
}

TextPainter::~TextPainter() {
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextPainter::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!f) std::fprintf(stderr, "dicerace: cannot open font: %s\n", TTF_GetError());
    fonts_[pixelSize] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

Texture TextPainter::get(const std::string& text, int pixelSize, int wrapWidth) {
    if (!hasFont() || text.empty()) return {};
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(wrapWidth, 0);
    auto key = std::make_tuple(text, pixelSize, wrapWidth);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    Texture t;
    if (TTF_Font* f = font(pixelSize)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
        if (s) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
        }
    }
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    texts_.emplace(std::move(key), Entry{t, frame_});
    return t;
}

void TextPainter::endFrame(std::uint64_t frames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
