#pragma once

// Texts as textures: one font (Latin and Persian glyphs) at the sizes asked for, and each
// text rendered once and kept while it is drawn. Texts are rendered white and tinted when
// drawn, so a colour change costs nothing.

#include <cstdint>
#include <functional>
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
    // How the lines of a text of several lines line up with each other.
    enum class Lines { Left, Centre, Right };
    // `text` at `pixelSize`, broken into lines no wider than `wrapWidth` pixels, each placed
    // by `lines` (a right-to-left text reads from the right edge).
    Texture get(const std::string& text, int pixelSize, int wrapWidth, Lines lines = Lines::Left);
    // `text` on one line no wider than `width` pixels, as a name plate shows it: at
    // `pixelSize` when it fits, else smaller, but never below a readable size; a text still
    // too wide there is cut and ends in "…". No texture when not even "…" fits.
    Texture fitLine(const std::string& text, int pixelSize, int width);
    // The width of `text` on one line at `pixelSize`; 0 without a font.
    int measure(const std::string& text, int pixelSize);
    void endFrame(std::uint64_t frames = 120);

    // Below this a shrunk text is cut instead.
    static constexpr int kReadablePixels = 8;
    // The longest start of `text`, whole characters, that with "…" after it is no wider than
    // `width` by `measure`; `text` itself when it fits, "…" alone when nothing else does, and
    // nothing when not even that fits.
    static std::string cutToWidth(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);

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
    std::map<std::tuple<std::string, int, int, Lines>, Entry> texts_;
    // What fitLine found for a text, size and width: the text and size to draw.
    struct Fitted {
        std::string text;
        int pixelSize = 0;
        std::uint64_t lastUsed = 0;
    };
    Fitted fit(const std::string& text, int pixelSize, int width);
    std::map<std::tuple<std::string, int, int>, Fitted> fitted_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
