/*
 * Round-trips envelopes through encode and decode, then feeds decode malformed headers that must
 * yield no value.
 */
#include "servers/relay/cluster/Envelope.hpp"

#include <gtest/gtest.h>

namespace relay::cluster {
namespace {

TEST(EnvelopeTest, AnyBodyGoesThroughByteForByte) {
    // The explicit length 10 keeps the embedded nul and the six bytes after it; built from the
    // bare literal, the string would end at "nul".
    for (std::string body : {std::string(), std::string("g#1#2"), std::string("two\nlines #  "),
                             std::string("nul\0inside", 10), std::string("J 1 x 2\nheader-like")}) {
        Envelope e{Kind::All, 12, "node-a_1", 34, body};
        std::optional<Envelope> back = decode(encode(e));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, e.kind);
        EXPECT_EQ(back->room, 12u);
        EXPECT_EQ(back->node, "node-a_1");
        EXPECT_EQ(back->member, 34u);
        EXPECT_EQ(back->body, body);
    }
}

TEST(EnvelopeTest, AHeaderThisCodeDidNotWriteIsRefused) {
    // Among these are a header without its newline, an unknown kind letter, an empty node name and
    // a negative room.
    for (const char* bad : {"", "J 1 a 2", "Q 1 a 2\n", "J x a 2\n", "J 1  2\n", "J 1 a\n",
                            "J 1 a 2 3\n", "JJ 1 a 2\n", "J -1 a 2\n"}) {
        EXPECT_FALSE(decode(bad)) << bad;
    }
}

}  // namespace
}  // namespace relay::cluster
