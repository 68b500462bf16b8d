/*
 * Turns an Envelope into one message and back. encode() writes a header line of four words and
 * then the raw body; decode() accepts only that shape and returns nothing for anything else.
 */
#include "servers/relay/cluster/Envelope.hpp"

#include <charconv>
#include <vector>

namespace relay::cluster {

namespace {

bool knownKind(char c) {
    // Kind has char as its fixed underlying type, so casting any char is valid; one that matches
    // no case falls through to false.
    switch (static_cast<Kind>(c)) {
        case Kind::Join:
        case Kind::Text:
        case Kind::Full:
        case Kind::Leave:
        case Kind::Opened:
        case Kind::Seated:
        case Kind::Refused:
        case Kind::All:
            return true;
    }
    return false;
}

bool readNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string encode(const Envelope& e) {
    std::string out;
    // The header takes at most 45 characters besides the node: the kind, three spaces, the line
    // end and two numbers of up to 20 digits. 48 therefore covers it without a second allocation.
    out.reserve(e.node.size() + e.body.size() + 48);
    out += static_cast<char>(e.kind);
    out += ' ';
    out += std::to_string(e.room);
    out += ' ';
    out += e.node;
    out += ' ';
    out += std::to_string(e.member);
    out += '\n';
    out += e.body;
    return out;
}

std::optional<Envelope> decode(std::string_view data) {
    // Only the first line end counts, so a body may contain more of them.
    std::size_t lineEnd = data.find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;
    std::string_view header = data.substr(0, lineEnd);
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start <= header.size();) {
        std::size_t space = header.find(' ', start);
        if (space == std::string_view::npos) space = header.size();
        words.push_back(header.substr(start, space - start));
        start = space + 1;
    }
    if (words.size() != 4 || words[0].size() != 1 || !knownKind(words[0][0])) return std::nullopt;
    Envelope e;
    e.kind = static_cast<Kind>(words[0][0]);
    if (!readNumber(words[1], e.room) || words[2].empty() || !readNumber(words[3], e.member)) {
        return std::nullopt;
    }
    e.node = std::string(words[2]);
    e.body = std::string(data.substr(lineEnd + 1));
    return e;
}

}  // namespace relay::cluster
