/*
 * Renders texts through SDL_ttf and caches the resulting textures, the opened fonts and the
 * outcome of fitting a text to a width. A fitLine call first settles the text and size through fit
 * and measure, then goes through get like any other text. Cached texts and fits carry the frame
 * they were last used in, and endFrame, meant to be called once a frame, advances that counter and
 * drops what has gone unused. Fonts stay open until destruction.
 */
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
        // A named font that does not exist is reported and then replaced by the first candidate
        // found, so a wrong name does not leave the game without texts.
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
    // The renderer must still exist here, because destroying it frees its textures too; the fonts
    // likewise have to be closed before SDL_ttf shuts down.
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

Texture TextPainter::get(const std::string& text, int pixelSize, int wrapWidth, Lines lines) {
    if (!hasFont() || text.empty()) return {};
    // Clamped before the key is built, so sizes 3 and 6 share one entry instead of rendering the
    // same texture twice.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(wrapWidth, 0);
    auto key = std::make_tuple(text, pixelSize, wrapWidth, lines);
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Marks the entry as in use. The texture returned still belongs to the cache and is
        // destroyed when the entry expires, so callers should ask again each frame rather than
        // keep it.
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    Texture t;
    if (TTF_Font* f = font(pixelSize)) {
        const SDL_Color white{255, 255, 255, 255};
        // A carriage return after a line feed is no line of its own (the chat ends its lines
        // so); the font library would break the line there a second time.
        std::string shown = text;
        std::erase(shown, '\r');
        TTF_SetFontWrappedAlign(f, lines == Lines::Right    ? TTF_WRAPPED_ALIGN_RIGHT
                                   : lines == Lines::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), white, static_cast<Uint32>(wrapWidth));
        if (s) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
        }
    }
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // Stored even without a texture, so a text that failed to render is not tried again while it
    // keeps being asked for.
    texts_.emplace(std::move(key), Entry{t, frame_});
    return t;
}

int TextPainter::measure(const std::string& text, int pixelSize) {
    if (!hasFont() || text.empty()) return 0;
    TTF_Font* f = font(std::clamp(pixelSize, kMinPixels, kMaxPixels));
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string TextPainter::cutToWidth(const std::string& text, int width,
                                    const std::function<int(const std::string&)>& measure) {
    static const std::string kEllipsis = "\xE2\x80\xA6";  // "…"
    if (measure(text) <= width) return text;
    // Where each character starts: a byte that is not a UTF-8 continuation byte.
    std::vector<std::size_t> starts;
    // Index 0 is left out because cutting there would leave nothing. For "añb", whose ñ takes
    // bytes 1 and 2, the starts are 1 and 3, so no cut splits the ñ.
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // Goes from the longest head to the shortest, so the first that fits is the answer. Trailing
    // spaces are trimmed first, giving "Dice…" rather than "Dice …".
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        std::string head = text.substr(0, *it);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        if (!head.empty() && measure(head + kEllipsis) <= width) return head + kEllipsis;
    }
    return measure(kEllipsis) <= width ? kEllipsis : std::string();
}

TextPainter::Fitted TextPainter::fit(const std::string& text, int pixelSize, int width) {
    const auto key = std::make_tuple(text, pixelSize, width);
    if (auto it = fitted_.find(key); it != fitted_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    Fitted f{text, pixelSize, frame_};
    const int full = measure(text, pixelSize);
    if (width > 0 && full > width) {
        // With size 20, width 100 and a full width of 160, the first guess is 20 * 100 / 160 = 12,
        // and the loop then steps down while the text is still too wide, stopping at 8. A size
        // already at or below 8 is its own floor, so such a text is cut without shrinking.
        const int floor = std::min(pixelSize, kReadablePixels);
        // The width grows about as the size does; the font's rounding may still need a step.
        f.pixelSize = std::max(floor, std::min(pixelSize - 1, pixelSize * width / full));
        while (f.pixelSize > floor && measure(text, f.pixelSize) > width) --f.pixelSize;
        const int size = f.pixelSize;
        // Measured at the reduced size, the one the text will be drawn at. A text that fits by now
        // comes back whole.
        f.text = cutToWidth(text, width, [&](const std::string& t) { return measure(t, size); });
    }
    fitted_.emplace(key, f);
    return f;
}

Texture TextPainter::fitLine(const std::string& text, int pixelSize, int width) {
    if (!hasFont() || text.empty()) return {};
    // A width of zero or less means no limit: fit then returns the text and size unchanged.
    const Fitted f = fit(text, pixelSize, width);
    return get(f.text, f.pixelSize, 0);
}

void TextPainter::endFrame(std::uint64_t frames) {
    ++frame_;
    // Sweeps only every 60th frame to spare the others the walk over both maps. With the default
    // limit of 120, an unused entry therefore goes 121 to 180 frames after its last use.
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(fitted_, [&](const auto& e) { return frame_ - e.second.lastUsed > frames; });
}

}  // namespace engine::sdl
