#pragma once

// The WebSocket frame layout (RFC 6455) as the relay needs it: reading the masked frames a
// client sends, and writing the unmasked header of a frame to a client. Having the frames in
// hand lets the relay send everything queued for a client in one system call.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace relay::ws {

enum class Opcode : std::uint8_t {
    Continuation = 0,
    Text = 1,
    Binary = 2,
    Close = 8,
    Ping = 9,
    Pong = 10
};

// Close codes the relay sends.
enum CloseCode : std::uint16_t {
    kNormal = 1000,
    kGoingAway = 1001,
    kProtocolError = 1002,
    kUnsupportedData = 1003,
    kInvalidPayload = 1007,
    kPolicy = 1008,
    kTooBig = 1009
};

struct ParsedFrame {
    enum class Status { Complete, NeedMore, Fault };
    Status status = Status::NeedMore;
    bool fin = false;
    Opcode opcode = Opcode::Text;
    std::string_view payload;  // unmasked, inside the buffer that was parsed
    std::size_t size = 0;      // bytes of the whole frame, header included
    CloseCode fault = kProtocolError;
    const char* why = "";
};

// Reads the client frame at the start of `data`, unmasking its payload in place once the
// whole frame is there. A payload over `maxPayload` bytes is a fault (kTooBig) as soon as
// the header shows it.
ParsedFrame parseClientFrame(char* data, std::size_t size, std::size_t maxPayload);

// The largest header of a frame to a client.
inline constexpr std::size_t kMaxHeader = 10;

// Writes the header of a final, unmasked frame of `length` payload bytes; its size.
std::size_t writeServerHeader(std::uint8_t* out, Opcode opcode, std::size_t length);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), as every WebSocket text message must be.
bool isUtf8(std::string_view text);

}  // namespace relay::ws
