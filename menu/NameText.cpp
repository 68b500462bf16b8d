/*
 * Applies the name rules to UTF-8 text: removing forbidden pieces, cutting to a length, and
 * shaping for display. Removal works on whole byte sequences, while cutting and shaping decode one
 * code point at a time and step over malformed bytes singly, so their loops still reach the end.
 * The functions share no state.
 */
#include "menu/NameText.hpp"

#include <array>

#include "engine/text/PersianShaper.hpp"
#include "engine/ui/Utf8.hpp"

namespace game {

namespace {

void eraseAll(std::string& text, std::string_view word) {
    // The search resumes at the cut, because the text that followed has moved there. The word must
    // not be empty: it would be found again at the same place without end.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
}

constexpr std::array<std::string_view, 10> kSymbols = {"!", "@", "#", "$", "%",
                                                       "^", "&", "*", "(", ")"};
constexpr std::array<std::string_view, 11> kArabicAndBrackets = {
    "\u064B",                    // fathatan
    "\u064C",                    // dammatan
    "\u064D",                    // kasratan
    "\u0631\u064A\u0627\u0644",  // the word "rial"
    "\u060C",                    // Arabic comma
    "\u061B",                    // Arabic semicolon
    ",",
    "]",
    "[",
    "\\",
    ")"};

// Arabic presentation forms A and B: letters that have been shaped already.
bool isPresentationForm(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

}  // namespace

std::string withoutIllegalNameText(std::string name) {
    for (std::string_view s : kSymbols) eraseAll(name, s);
    // Runs after the symbols are gone, so a listed word that had "!" between its letters is whole
    // again by now and is removed too.
    for (std::string_view s : kArabicAndBrackets) eraseAll(name, s);
    return name;
}

std::string cutToUtf16Units(std::string_view text, std::size_t units) {
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const engine::utf8::CodePoint cp = engine::utf8::decode(text, at);
        // A malformed byte is drawn as one replacement character: one unit.
        const std::size_t length = cp.length == 0 ? 1 : cp.length;
        // With 25 units allowed and 24 used, a character above U+FFFF needs 2, makes 26 and ends
        // the cut before it.
        const std::size_t needs = cp.length != 0 && cp.value > 0xFFFF ? 2 : 1;
        if (used + needs > units) break;
        used += needs;
        at += length;
    }
    return std::string(text.substr(0, at));
}

std::string shapedName(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const engine::utf8::CodePoint cp = engine::utf8::decode(text, at);
        if (cp.length == 0) {
            ++at;
            continue;
        }
        // One shaped letter settles it for the whole text, which is returned unchanged even if
        // unshaped letters stand beside it.
        if (isPresentationForm(cp.value)) return text;
        at += cp.length;
    }
    return engine::text::shapePersian(text);
}

}  // namespace game
