/*
 * Checks decoding one code point from bytes, counting code points and removing the last one. A
 * decoded length of 0 marks rejected input, and the value is compared only for accepted input.
 */
#include "engine/ui/Utf8.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, DecodesWellFormedCodePointsAndRejectsMalformedOnes) {
    struct Case {
        const char* what;
        std::string bytes;
        char32_t value;
        std::size_t length;  // 0: rejected
    };
    // Some rejected forms have the right shape: C0 AF and E0 80 AF spell U+002F in more bytes than
    // it needs, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000, one past the limit.
    const Case cases[] = {
        {"ASCII", "a", U'a', 1},
        {"Persian letter (2 bytes)", "س", U'س', 2},
        {"euro sign (3 bytes)", "€", U'€', 3},
        {"emoji (4 bytes)", "😀", U'😀', 4},
        {"stray continuation byte", "\x80", 0, 0},
        {"cut-off sequence", "\xD8", 0, 0},
        {"lead byte followed by ASCII",
         "\xD8"
         "a",
         0, 0},
        {"overlong slash", "\xC0\xAF", 0, 0},
        {"overlong 3-byte form", "\xE0\x80\xAF", 0, 0},
        {"UTF-16 surrogate", "\xED\xA0\x80", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"invalid lead byte", "\xFF", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        utf8::CodePoint cp = utf8::decode(c.bytes, 0);
        EXPECT_EQ(cp.length, c.length);
        if (c.length) {
            EXPECT_EQ(cp.value, c.value);
        }
    }
}

TEST(Utf8, CountsAndRemovesWholeCodePoints) {
    // The characters take one, two and four bytes, so popBack() has to remove 4, then 2, then 1.
    std::string s = "aس😀";
    EXPECT_EQ(utf8::countCodePoints(s), 3u);
    ASSERT_TRUE(utf8::popBack(s));
    EXPECT_EQ(s, "aس");
    ASSERT_TRUE(utf8::popBack(s));
    EXPECT_EQ(s, "a");
    ASSERT_TRUE(utf8::popBack(s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(utf8::popBack(s));
}
