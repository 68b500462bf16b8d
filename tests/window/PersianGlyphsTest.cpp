// Shaped Persian draws with real glyphs: the window's font has every presentation form the
// shaper writes, so a Persian name never shows as boxes.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlWindow.hpp"
#include "engine/sdl/TextPainter.hpp"
#include "engine/text/PersianShaper.hpp"
#include "engine/ui/Utf8.hpp"
#include "support/OffscreenWindow.hpp"

TEST(PersianGlyphs, TheWindowFontHasEveryShapedLetter) {
    windowtest::useOffscreenDrivers();
    std::string error;
    auto window = engine::sdl::SdlWindow::open({450, 800, "test", true}, &error);
    ASSERT_TRUE(window) << error;
    engine::sdl::TextPainter texts(window->renderer(), "");
    if (!texts.hasFont()) GTEST_SKIP() << "no font on this machine";
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
        TTF_OpenFont(texts.fontFile().c_str(), 24), &TTF_CloseFont);
    ASSERT_TRUE(font) << TTF_GetError();
    // Every letter of the Persian alphabet in its isolated, initial, medial and final forms
    // (each word puts a letter first, between two others and last), lam-alef, and digits.
    const char* const names[] = {
        "سلام",       "بازیکن ۲", "اآبپتثج",     "چحخدذرزژ", "سشصضطظعغ",
        "فقکگلمنوهی", "ببب ججج",  "ککک گگگ یيی", "لا لأ",    "علی 123 Ali",
    };
    for (const char* name : names) {
        const std::string shaped = engine::text::shapePersian(name);
        for (std::size_t at = 0; at < shaped.size();) {
            const auto cp = engine::utf8::decode(shaped, at);
            ASSERT_NE(cp.length, 0u);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), cp.value))
                << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cp.value) << " in \""
                << name << "\" has no glyph in " << texts.fontFile();
            at += cp.length;
        }
        EXPECT_GT(texts.measure(shaped, 24), 0) << name;
    }
}
