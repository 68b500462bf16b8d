#include "engine/text/PersianShaper.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.hpp"

using engine::text::shapePersian;

namespace {

// Code points read better in a failure message than UTF-8 bytes.
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t at = 0; at < s.size();) {
        const auto cp = engine::utf8::decode(s, at);
        EXPECT_NE(cp.length, 0u) << "the shaper wrote malformed UTF-8 at byte " << at;
        if (cp.length == 0) return out;
        out += cp.value;
        at += cp.length;
    }
    return out;
}

// "سلام" (seen, lam, alef, meem) as drawn, leftmost glyph first, from the Arabic
// Presentation Forms-B table: meem stands alone after alef, which never joins the letter after
// it (U+FEE1 MEEM ISOLATED); lam followed by alef becomes their ligature, the lam joined to the
// seen before it (U+FEFC LAM WITH ALEF FINAL); seen starts the word (U+FEB3 SEEN INITIAL).
const std::u32string kSalam = U"\uFEE1\uFEFC\uFEB3";

}  // namespace

TEST(PersianShaper, ShapesEachLineIntoVisualOrder) {
    struct Case {
        const char* what;
        std::string logical;
        std::u32string visual;
    };
    const Case cases[] = {
        {"empty text", "", U""},
        {"ASCII stays as it is", "Player 2: roll 6!", U"Player 2: roll 6!"},
        {"digits and spaces alone stay as they are", "1 2 3", U"1 2 3"},
        {"a Persian word is joined and reversed", "سلام", kSalam},
        {"a number after a Persian word keeps its digit order", "سلام 123", U"123 " + kSalam},
        {"a Latin name after a Persian word stays readable", "سلام Ali", U"Ali " + kSalam},
        {"a line starting in Latin reads left to right", "Ali سلام", U"Ali " + kSalam},
        // Peh, tcheh, jeh, gaf and Farsi yeh have presentation forms in FriBidi's table too:
        // peh initial, tcheh medial, jeh final (it never joins forward), gaf initial again,
        // Farsi yeh final.
        {"Persian-only letters", "پچژگی", U"\uFBFD\uFB94\uFB8B\uFB7D\uFB58"},
        {"a lone Farsi yeh", "ی", U"\uFBFC"},
        {"lines keep their order", "سلام\nabc\nسلام 12", kSalam + U"\nabc\n12 " + kSalam},
        {"a blank line stays", "سلام\n\nسلام", kSalam + U"\n\n" + kSalam},
        {"a Windows line end stays at the end", "سلام\r\nabc", kSalam + U"\r\nabc"},
        {"a malformed byte in Latin text",
         "a\xFF"
         "b",
         U"a\uFFFDb"},
        {"a malformed byte before Persian",
         "\xFF"
         "سلام",
         kSalam + U"\uFFFD"},
        {"a cut-off Persian letter", "سلام\xD8", U"\uFFFD" + kSalam},
    };
    for (const auto& c : cases) EXPECT_EQ(codePoints(shapePersian(c.logical)), c.visual) << c.what;
}

TEST(PersianShaper, ShapesALongLineWhole) {
    // About 10 KB of the same greeting: every copy joins the same way, and the copies come back
    // in reverse order, which for identical words is the same line of shaped words.
    std::string logical = "سلام";
    std::u32string visual = kSalam;
    while (logical.size() < 10 * 1024) {
        logical += " سلام";
        visual += U" " + kSalam;
    }
    EXPECT_EQ(codePoints(shapePersian(logical)), visual);
}

TEST(PersianShaper, ALongLineOfMixedTextKeepsEveryLetter) {
    // Names typed in a mix of scripts: nothing is lost or invented, only joined and moved.
    std::string logical;
    while (logical.size() < 10 * 1024) logical += "گل 42 rose پ ";
    const auto visual = codePoints(shapePersian(logical));
    const auto count = [&](char32_t c) {
        std::size_t n = 0;
        for (auto v : visual) n += v == c;
        return n;
    };
    const std::size_t copies = logical.size() / std::string("گل 42 rose پ ").size();
    EXPECT_EQ(count(U'4'), copies);
    EXPECT_EQ(count(U'r'), copies);
    EXPECT_EQ(count(U' '), 4 * copies);
    EXPECT_EQ(visual.size(), engine::utf8::countCodePoints(logical));
    EXPECT_EQ(visual.find(U"42"), visual.find(U'4')) << "digits keep their order";
    EXPECT_EQ(visual.find(U'\uFFFD'), std::u32string::npos);
}
