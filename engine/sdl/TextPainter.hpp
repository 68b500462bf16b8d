#pragma once

// Texts as textures: one font (Latin and Persian glyphs) at the sizes asked for, and each
// text rendered once and kept while it is drawn. Texts are rendered white and tinted when
// drawn, so a colour change costs nothing.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/TextureCache.hpp"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class TextPainter {
public:
    // `fontFile` empty: the first of the usual Debian fonts that exists.
    TextPainter(SDL_Renderer* renderer, std::string fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool hasFont() const { return !fontFile_.empty(); }
    const std::string& fontFile() const { return fontFile_; }
    // `text` at `pixelSize`, broken into lines no wider than `wrapWidth` pixels.
    Texture get(const std::string& text, int pixelSize, int wrapWidth);
    void endFrame(std::uint64_t frames = 120);

    static std::vector<std::string> fontCandidates();

private:
    TTF_Font* font(int pixelSize);

    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Entry> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
