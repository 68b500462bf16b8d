/*
 * Reads masked client frames from a buffer, writes headers for frames to clients and validates
 * UTF-8 text, keeping no state between calls. parseClientFrame() checks the header as soon as
 * enough of it is there and answers NeedMore until the whole frame has arrived, so the caller can
 * try again with the same bytes and more behind them. The payload it returns is a view into the
 * caller's buffer, valid only while those bytes stay in place.
 */
#include "servers/relay/WebSocketFrames.hpp"

namespace relay::ws {

namespace {

ParsedFrame fault(CloseCode code, const char* why) {
    ParsedFrame f;
    f.status = ParsedFrame::Status::Fault;
    f.fault = code;
    f.why = why;
    return f;
}

bool knownOpcode(unsigned op) {
    return op <= 2 || (op >= 8 && op <= 10);
}

}  // namespace

ParsedFrame parseClientFrame(char* data, std::size_t size, std::size_t maxPayload) {
    ParsedFrame f;
    if (size < 2) return f;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const unsigned op = bytes[0] & 0x0Fu;
    if (bytes[0] & 0x70u) return fault(kProtocolError, "reserved bits set");
    if (!knownOpcode(op)) return fault(kProtocolError, "unknown opcode");
    if (!(bytes[1] & 0x80u)) return fault(kProtocolError, "an unmasked frame");
    const bool control = op >= 8;
    const bool fin = bytes[0] & 0x80u;
    std::uint64_t length = bytes[1] & 0x7Fu;
    std::size_t at = 2;
    if (length == 126) {
        if (size < 4) return f;
        // Lengths come high byte first: 0x01 0x2C is 1 * 256 + 44 = 300.
        length = (std::uint64_t{bytes[2]} << 8) | bytes[3];
        at = 4;
    } else if (length == 127) {
        if (size < 10) return f;
        length = 0;
        for (int i = 2; i < 10; ++i) length = (length << 8) | bytes[i];
        if (length >> 63) return fault(kProtocolError, "a frame length out of range");
        at = 10;
    }
    if (control && (!fin || length > 125)) return fault(kProtocolError, "a bad control frame");
    // Checked before waiting for the payload, so an oversized frame is refused without being
    // buffered, and the sum below stays small.
    if (length > maxPayload) return fault(kTooBig, "too big");
    // Header, four mask bytes and payload: a payload of 200 bytes gives 4 + 4 + 200 = 208.
    const std::size_t whole = at + 4 + static_cast<std::size_t>(length);
    if (size < whole) return f;
    const unsigned char* mask = bytes + at;
    char* payload = data + at + 4;
    // XOR undoes itself, so parsing the same frame twice would mask it again. That is why nothing
    // is changed before the frame is complete, and the caller must then move on by `size`.
    for (std::size_t i = 0; i < length; ++i)
        payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
    f.status = ParsedFrame::Status::Complete;
    f.fin = fin;
    f.opcode = static_cast<Opcode>(op);
    f.payload = std::string_view(payload, static_cast<std::size_t>(length));
    f.size = whole;
    return f;
}

// `out` needs room for kMaxHeader bytes. The shortest form that fits is used: 300 becomes 126, 1,
// 44 after the opcode byte.
std::size_t writeServerHeader(std::uint8_t* out, Opcode opcode, std::size_t length) {
    out[0] = static_cast<std::uint8_t>(0x80u | static_cast<unsigned>(opcode));
    if (length < 126) {
        out[1] = static_cast<std::uint8_t>(length);
        return 2;
    }
    if (length <= 0xFFFF) {
        out[1] = 126;
        out[2] = static_cast<std::uint8_t>(length >> 8);
        out[3] = static_cast<std::uint8_t>(length);
        return 4;
    }
    out[1] = 127;
    for (int i = 0; i < 8; ++i) {
        out[2 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(length) >> (56 - 8 * i));
    }
    return 10;
}

bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t point;
        if ((c & 0xE0u) == 0xC0u) {
            length = 2;
            point = c & 0x1Fu;
        } else if ((c & 0xF0u) == 0xE0u) {
            length = 3;
            point = c & 0x0Fu;
        } else if ((c & 0xF8u) == 0xF0u) {
            length = 4;
            point = c & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off at the end is invalid, so a fragment that splits a character fails;
        // pass the whole message.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0u) != 0x80u) return false;
            point = (point << 6) | (p[i + k] & 0x3Fu);
        }
        // The smallest code point that needs each sequence length, indexed by that length. The
        // bytes C0 80 decode to 0, below 0x80, and are refused as overlong.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF) return false;
        if (point >= 0xD800 && point <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace relay::ws
