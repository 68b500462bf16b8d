/*
 * Exercises the relay's frame parsing, server header writing and UTF-8 check on plain byte
 * strings, with no socket involved. clientFrame builds what a client would send, parse hands it to
 * parseClientFrame, and the tests compare status, payload, consumed size and close code. The
 * parser gets a writable buffer, so cases that start from a const string parse a copy of it.
 */
#include "servers/relay/WebSocketFrames.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace relay::ws {
namespace {

using Status = ParsedFrame::Status;

// A frame as a client sends it: masked with `mask`, length in the shortest form unless
// `lengthBytes` asks for the 2- or 8-byte form.
std::string clientFrame(unsigned firstByte, const std::string& payload, int lengthBytes = 0,
                        bool masked = true) {
    const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
    std::string f(1, static_cast<char>(firstByte));
    const std::size_t n = payload.size();
    const unsigned maskBit = masked ? 0x80 : 0;
    // Picks the shortest form: 125 stays in the second byte, 126 and 65535 take two more bytes,
    // 65536 takes eight. A value of 0 past this line means the one-byte form.
    if (lengthBytes == 0) lengthBytes = n < 126 ? 0 : n <= 0xFFFF ? 2 : 8;
    if (lengthBytes == 0) {
        f += static_cast<char>(maskBit | n);
    } else if (lengthBytes == 2) {
        f += static_cast<char>(maskBit | 126);
        f += static_cast<char>(n >> 8);
        f += static_cast<char>(n & 0xFF);
    } else {
        f += static_cast<char>(maskBit | 127);
        // Most significant byte first: 65536 goes out as 0 0 0 0 0 1 0 0.
        for (int i = 7; i >= 0; --i)
            f += static_cast<char>((static_cast<std::uint64_t>(n) >> (8 * i)) & 0xFF);
    }
    // The key sits between the length and the payload. An unmasked frame leaves out both the key
    // and the mask bit, so it is well formed apart from that.
    if (masked) f.append(reinterpret_cast<const char*>(mask), 4);
    for (std::size_t i = 0; i < n; ++i) {
        f += masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i];
    }
    return f;
}

// The default limit of 1 MiB lies well above the largest payload used with it, 65536 bytes, so
// size never decides those cases.
ParsedFrame parse(std::string& bytes, std::size_t max = 1 << 20) {
    return parseClientFrame(bytes.data(), bytes.size(), max);
}

TEST(WebSocketFramesTest, ReadsEveryLengthFormAndUnmasksThePayload) {
    // Lengths on both sides of each change of form, and the empty payload.
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{125}, std::size_t{126},
                          std::size_t{65535}, std::size_t{65536}}) {
        SCOPED_TRACE(n);
        std::string payload(n, 'a');
        for (std::size_t i = 0; i < n; ++i) payload[i] = static_cast<char>('a' + i % 26);
        // The four extra bytes play the start of a following frame. For n = 5 the frame is 2 + 4 +
        // 5 = 11 of 15 bytes, and size must say 11.
        std::string bytes = clientFrame(0x81, payload) + "next";
        ParsedFrame f = parse(bytes);
        ASSERT_EQ(f.status, Status::Complete);
        EXPECT_TRUE(f.fin);
        EXPECT_EQ(f.opcode, Opcode::Text);
        EXPECT_EQ(f.payload, payload);
        EXPECT_EQ(f.size, bytes.size() - 4);
    }
}

TEST(WebSocketFramesTest, APartFrameAsksForMoreAtEveryCut) {
    // 300 bytes need the two-byte length, so the header is 2 + 2 + 4 = 8 bytes and the cuts fall
    // inside the length, the key and the payload alike.
    const std::string whole = clientFrame(0x81, std::string(300, 'x'));
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        std::string part = whole.substr(0, cut);
        ASSERT_EQ(parse(part).status, Status::NeedMore) << cut;
        // Nothing was unmasked yet: the bytes are as they came.
        ASSERT_EQ(part, whole.substr(0, cut));
    }
}

TEST(WebSocketFramesTest, FaultsAreNamedWithTheirCloseCode) {
    struct Case {
        std::string bytes;
        CloseCode code;
    };
    const std::vector<Case> cases = {
        {clientFrame(0x81, "g", 0, false), kProtocolError},          // unmasked
        {clientFrame(0xC1, "g"), kProtocolError},                    // a reserved bit
        {clientFrame(0x83, "g"), kProtocolError},                    // opcode 3
        {clientFrame(0x89, std::string(126, 'p')), kProtocolError},  // a long ping
        {clientFrame(0x09, "p"), kProtocolError},                    // a fragmented ping
        {clientFrame(0x81, std::string(101, 'x')), kTooBig},
        // Too big is known from the header alone.
        {clientFrame(0x81, std::string(70000, 'x')).substr(0, 10), kTooBig},
    };
    for (const Case& c : cases) {
        std::string bytes = c.bytes;
        // With a limit of 100 the 126-byte ping is too big as well, yet it must be reported as a
        // protocol error: the control frame rule wins over the size limit.
        ParsedFrame f = parse(bytes, 100);
        EXPECT_EQ(f.status, Status::Fault) << c.code;
        EXPECT_EQ(f.fault, c.code);
    }
}

TEST(WebSocketFramesTest, ServerHeadersUseTheShortestLengthForm) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> header;
    };
    const std::vector<Case> cases = {
        {0, {0x81, 0}},
        {125, {0x81, 125}},
        {126, {0x81, 126, 0, 126}},
        {65535, {0x81, 126, 0xFF, 0xFF}},
        {65536, {0x81, 127, 0, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        std::uint8_t out[kMaxHeader] = {};
        // Server frames are unmasked, so the second byte is the bare length or 126 or 127, without
        // 0x80.
        std::size_t size = writeServerHeader(out, Opcode::Text, c.length);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + size), c.header) << c.length;
    }
    std::uint8_t out[kMaxHeader] = {};
    writeServerHeader(out, Opcode::Close, 2);
    EXPECT_EQ(out[0], 0x88);
}

TEST(WebSocketFramesTest, Utf8IsCheckedStrictly) {
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"g#0#1", true},
        {"chtN#1#\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", true},  // Persian
        {"\xe2\x82\xac \xf0\x9f\x8e\xb2", true},            // three and four bytes
        {"\xf4\x8f\xbf\xbf", true},                         // U+10FFFF
        {"\xff", false},
        {"\x80", false},              // a lone continuation byte
        {"\xd8", false},              // cut short
        {"\xc0\xaf", false},          // overlong "/"
        {"\xe0\x80\xaf", false},      // overlong, three bytes
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xd8\x41", false},          // "A" where a continuation byte belongs
    };
    for (const Case& c : cases) {
        // PrintToString escapes the bytes, which keeps a failing case readable even when its text
        // is not valid UTF-8.
        EXPECT_EQ(isUtf8(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace relay::ws
