/*
 * Checks sticker ids and seats and builds the chat's picture paths, its lines and the height of
 * its history from plain values, keeping no state.
 */
#include "presentation/ChatText.hpp"

#include <algorithm>

namespace game {

bool isPhrase(int id) {
    return id >= 0 && id < kPhraseCount;
}

bool isEmoji(int id) {
    return id >= 0 && id < kEmojiCount;
}

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

std::string emojiPicture(int id) {
    return "Textures/ui/chatsticker/emoji/" + std::to_string(id);
}

TabPictures tabPictures(int selected) {
    if (selected == 1)
        return {"Textures/ui/chatsticker/btn-TXT2", "Textures/ui/chatsticker/btn-eMOJI1"};
    return {"Textures/ui/chatsticker/btn-TXT1", "Textures/ui/chatsticker/btn-eMOJI2"};
}

// The caller's `end` closes the line, while computerLine() closes its own with a line feed.
std::string personLine(std::string_view text, std::string_view name, std::string_view end) {
    std::string line(text);
    line.append(" : ").append(name).append(end);
    return line;
}

std::string computerLine(std::string_view name, std::string_view text) {
    std::string line(name);
    line.append(" : ").append(text).append("\n\r");
    return line;
}

std::string typingNotice(std::string_view name) {
    return std::string(name) + "is writing ";
}

// A closing line feed counts as one more piece: nine feeds give ten pieces, 240 units, raised to
// 251; ten give 264.
float historyHeight(std::string_view history) {
    const auto pieces = std::count(history.begin(), history.end(), '\n') + 1;
    return std::max(kHistoryMinHeight, kHistoryLine * static_cast<float>(pieces));
}

// Empty text counts as blank, since all_of holds for no characters.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

}  // namespace game
