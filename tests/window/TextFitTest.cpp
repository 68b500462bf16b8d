// One-line texts such as names fit their plates: shrunk while they stay readable, then cut
// with "…".

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/SdlWindow.hpp"
#include "engine/sdl/TextPainter.hpp"
#include "support/OffscreenWindow.hpp"

using engine::sdl::TextPainter;

namespace {

// The single character U+2026 written as its three UTF-8 bytes, so tenPerCharacter counts it as 10
// pixels, not 30.
const std::string kEllipsis = "\xE2\x80\xA6";

// Ten pixels a character, whatever its bytes.
int tenPerCharacter(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts
    // once, at its leading byte: "\xD8\xB3" is one character and measures 10.
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return 10 * n;
}

struct CutCase {
    const char* name;
    std::string text;
    int width;
    std::string expected;
};

class CutToWidthTest : public ::testing::TestWithParam<CutCase> {};

}  // namespace

// The cut takes its measuring function as an argument, so these cases run without a window or a
// font and their widths can be worked out by hand.
TEST_P(CutToWidthTest, KeepsWholeCharactersAndEndsInAnEllipsis) {
    const CutCase& c = GetParam();
    EXPECT_EQ(TextPainter::cutToWidth(c.text, c.width, tenPerCharacter), c.expected);
}

// At ten pixels a character "guest-20710" needs exactly 110 and stays whole; at 60, five letters
// and the ellipsis fill the width. In "ab cdef" at 40 the blank would still fit before the
// ellipsis, yet it is dropped. The ellipsis alone needs 10, so a width of 12 leaves just that and
// a width of 8 leaves an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutToWidthTest,
    ::testing::Values(CutCase{"FitsAsItIs", "guest-20710", 110, "guest-20710"},
                      CutCase{"CutToTheWidth", "guest-20710", 60, "guest" + kEllipsis},
                      CutCase{"NoBlankBeforeTheEllipsis", "ab cdef", 40, "ab" + kEllipsis},
                      // Persian letters take two bytes each; a cut never splits one.
                      CutCase{"WholeLettersOfTwoBytes", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 30,
                              "\xD8\xB3\xD9\x84" + kEllipsis},
                      CutCase{"NothingButTheEllipsisFits", "guest", 12, kEllipsis},
                      CutCase{"NotEvenTheEllipsisFits", "guest", 8, ""}),
    [](const auto& c) { return std::string(c.param.name); });

namespace {

// Unlike CutCase this holds no expected text: the real widths depend on the font found, so the
// test compares against what the painter itself measures.
struct FitCase {
    const char* name;
    std::string text;
    int pixelSize, width;
};

// Members are destroyed in reverse order, so the painter goes before the window whose renderer it
// was given. Keep the window declared first.
class FitLineTest : public ::testing::TestWithParam<FitCase> {
protected:
    // The drivers must be chosen before the window opens, because SDL reads them from the
    // environment when its video starts. A failed assertion or a skip in here also keeps the test
    // body from running.
    void SetUp() override {
        windowtest::useOffscreenDrivers();
        std::string error;
        window = engine::sdl::SdlWindow::open({450, 800, "test", true}, &error);
        ASSERT_TRUE(window) << error;
        texts = std::make_unique<TextPainter>(window->renderer(), "");
        if (!texts->hasFont()) GTEST_SKIP() << "no font on this machine";
    }
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<TextPainter> texts;
};

}  // namespace

TEST_P(FitLineTest, TheTextIsNoWiderThanItsPlate) {
    const FitCase& c = GetParam();
    const engine::sdl::Texture t = texts->fitLine(c.text, c.pixelSize, c.width);
    // Getting no texture is accepted only if even the ellipsis is wider than the plate, as may
    // happen with the 4 pixels of TinyPlate.
    if (!t.texture) {
        EXPECT_GT(texts->measure(kEllipsis, c.pixelSize), c.width) << "only when nothing fits";
        return;
    }
    EXPECT_LE(t.width, c.width);
    const int full = texts->measure(c.text, c.pixelSize);
    // Three outcomes are told apart by measuring: the text fits at the asked size and keeps its
    // full width, it fits once shrunk to the readable size, or it must be cut. For a cut text only
    // the width limit above is checked.
    if (full <= c.width) {
        EXPECT_EQ(t.width, full) << "a text that fits is drawn as it is";
    } else if (texts->measure(c.text, TextPainter::kReadablePixels) <= c.width) {
        EXPECT_GT(t.height, 0);
        EXPECT_LT(t.width, full) << "shrunk";
    }
}

// The sizes a name plate of an opponent's panel gets in the default window and a larger one.
INSTANTIATE_TEST_SUITE_P(
    Plates, FitLineTest,
    ::testing::Values(FitCase{"ShortName", "Ana", 10, 42},
                      FitCase{"ShrinksALittle", "guest-20710", 14, 60},
                      FitCase{"CutInASmallWindow", "guest-20710", 10, 42},
                      FitCase{"CutOnANarrowPlate", "guest-20710", 10, 30},
                      FitCase{"CutAPersianName",
                              "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF\xD8\xB1\xD8\xB6\xD8\xA7", 10, 30},
                      FitCase{"TinyPlate", "guest-20710", 9, 4}),
    [](const auto& c) { return std::string(c.param.name); });

// The chat ends its lines with a line feed and a carriage return; the return is no line.
TEST(WrappedTextTest, ACarriageReturnAfterALineFeedStartsNoLineOfItsOwn) {
    windowtest::useOffscreenDrivers();
    std::string error;
    auto window = engine::sdl::SdlWindow::open({450, 800, "test", true}, &error);
    ASSERT_TRUE(window) << error;
    TextPainter texts(window->renderer(), "");
    if (!texts.hasFont()) GTEST_SKIP() << "no font on this machine";
    const engine::sdl::Texture plain = texts.get("hi : Ana\nyo : Sara\n", 20, 400);
    // Both texts should lay out alike: an extra line would change the height, and a return drawn
    // as a glyph could change the width.
    const engine::sdl::Texture chat = texts.get("hi : Ana\n\ryo : Sara\n\r", 20, 400);
    ASSERT_TRUE(plain.texture && chat.texture);
    EXPECT_EQ(chat.height, plain.height);
    EXPECT_EQ(chat.width, plain.width);
}

// A wrapped text's short line sits at the side its box aligns it to: a right-to-left text of
// several lines reads from the right edge.
TEST(WrappedTextTest, TheLinesOfAWrappedTextLineUpAsAsked) {
    windowtest::useOffscreenDrivers();
    std::string error;
    auto window = engine::sdl::SdlWindow::open({450, 800, "test", true}, &error);
    ASSERT_TRUE(window) << error;
    TextPainter texts(window->renderer(), "");
    if (!texts.hasFont()) GTEST_SKIP() << "no font on this machine";
    SDL_Renderer* r = window->renderer();
    // The first line's ink, as the share of the texture's width left of it and right of it.
    const auto firstLineInk = [&](TextPainter::Lines lines) {
        // The wide second line sets the texture's width, which leaves the narrow "i" room to move.
        // The check doesn't abort, since a fatal assertion can't be used in a lambda that returns
        // a value.
        const engine::sdl::Texture t = texts.get("i\nWWWWWWWWWW", 20, 400, lines);
        EXPECT_TRUE(t.texture);
        // All three alignments are drawn on the same target, so it is cleared to black each time;
        // any pixel with colour in the band is then ink.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Rect at{0, 0, t.width, t.height};
        SDL_RenderCopy(r, t.texture, nullptr, &at);
        std::vector<Uint32> pixels(static_cast<std::size_t>(t.width) * 10);
        // With two lines of equal height the middle of the first lies at a quarter of the texture:
        // for a height of 48 the band covers rows 7 to 16.
        const SDL_Rect firstLine{0, t.height / 4 - 5, t.width, 10};
        SDL_RenderReadPixels(r, &firstLine, SDL_PIXELFORMAT_ARGB8888, pixels.data(), t.width * 4);
        // Both start beyond the opposite edge, so the first ink pixel replaces them. A band
        // without ink gives a share of 1 on both sides, which the checks for under 0.1 below
        // reject.
        int left = t.width, right = -1;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < t.width; ++x)
                if ((pixels[static_cast<std::size_t>(y * t.width + x)] & 0xFFFFFF) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // With a width of 200 and ink in columns 4 to 7, the shares are 4/200 = 0.02 on the left
        // and 192/200 = 0.96 on the right.
        return std::pair{static_cast<float>(left) / static_cast<float>(t.width),
                         static_cast<float>(t.width - 1 - right) / static_cast<float>(t.width)};
    };
    const auto [leftOfLeft, rightOfLeft] = firstLineInk(TextPainter::Lines::Left);
    const auto [leftOfRight, rightOfRight] = firstLineInk(TextPainter::Lines::Right);
    const auto [leftOfCentre, rightOfCentre] = firstLineInk(TextPainter::Lines::Centre);
    EXPECT_LT(leftOfLeft, 0.1f);
    EXPECT_GT(rightOfLeft, 0.8f);
    EXPECT_GT(leftOfRight, 0.8f);
    EXPECT_LT(rightOfRight, 0.1f);
    // Only the difference between the two sides matters here, with a tenth of the width allowed
    // for rounding and the glyph's own margins.
    EXPECT_NEAR(leftOfCentre, rightOfCentre, 0.1f);
}
