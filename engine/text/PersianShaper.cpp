#include "engine/text/PersianShaper.hpp"

#include <fribidi.h>

#include <numeric>
#include <vector>

#include "engine/ui/Utf8.hpp"

namespace engine::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::vector<FriBidiChar> decodeLine(std::string_view line) {
    std::vector<FriBidiChar> out;
    out.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const auto cp = utf8::decode(line, at);
        if (cp.length == 0) {
            out.push_back(kReplacement);
            ++at;  // one mark per bad byte, and the walk always moves on
        } else {
            out.push_back(cp.value);
            at += cp.length;
        }
    }
    return out;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool hasRightToLeft(const std::vector<FriBidiCharType>& types) {
    for (auto t : types)
        if (FRIBIDI_IS_RTL(t) && FRIBIDI_IS_STRONG(t)) return true;
    return false;
}

// One line, already decoded; appends its visual form to `out`. False when FriBidi gave up
// (out of memory), and the logical text is shown instead.
bool shapeLine(const std::vector<FriBidiChar>& logical, std::string& out) {
    const auto len = static_cast<FriBidiStrIndex>(logical.size());
    std::vector<FriBidiCharType> types(logical.size());
    fribidi_get_bidi_types(logical.data(), len, types.data());
    if (!hasRightToLeft(types)) return false;
    std::vector<FriBidiBracketType> brackets(logical.size());
    fribidi_get_bracket_types(logical.data(), len, types.data(), brackets.data());
    // Weak right to left: the first strong letter decides, and a line of only digits and
    // marks reads as the Persian around it would.
    FriBidiParType direction = FRIBIDI_PAR_WRTL;
    std::vector<FriBidiLevel> levels(logical.size());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction,
                                            levels.data()) == 0)
        return false;
    std::vector<FriBidiArabicProp> joining(logical.size());
    fribidi_get_joining_types(logical.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    std::vector<FriBidiChar> shaped = logical;
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), shaped.data());
    std::vector<FriBidiStrIndex> order(logical.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<FriBidiChar> visual = shaped;
    if (fribidi_reorder_line(flags, types.data(), len, 0, direction, levels.data(), visual.data(),
                             order.data()) == 0)
        return false;
    for (std::size_t v = 0; v < visual.size(); ++v) {
        // A ligature (lam with alef) leaves a filler where its second letter was.
        const auto from = static_cast<std::size_t>(order[v]);
        if (shaped[from] == FRIBIDI_CHAR_FILL && logical[from] != FRIBIDI_CHAR_FILL) continue;
        encode(visual[v], out);
    }
    return true;
}

void appendLine(std::string_view line, std::string& out) {
    const auto logical = decodeLine(line);
    if (logical.empty()) return;
    const auto start = out.size();
    if (shapeLine(logical, out)) return;
    out.resize(start);
    for (auto c : logical) encode(c, out);
}

}  // namespace

std::string shapePersian(std::string_view logicalUtf8) {
    std::string out;
    out.reserve(logicalUtf8.size());
    std::size_t start = 0;
    while (true) {
        const auto end = logicalUtf8.find('\n', start);
        auto line = logicalUtf8.substr(start, end == std::string_view::npos ? end : end - start);
        // A Windows line end stays at the end of its line, not wherever the line's order puts it.
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn) line.remove_suffix(1);
        appendLine(line, out);
        if (carriageReturn) out += '\r';
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace engine::text
