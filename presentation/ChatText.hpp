#pragma once

// The texts of the in-match chat: which stickers exist, the pictures they show, and how the
// end-of-match history is written and sized.

#include <string>
#include <string_view>

namespace game {

inline constexpr int kPhraseCount = 22;  // the phrase stickers, 0 to 21
inline constexpr int kEmojiCount = 22;   // the emoji pictures, 0 to 21

// A relayed sticker names one that exists here, else nobody shows it.
bool isPhrase(int id);
bool isEmoji(int id);
bool isSeat(int seat);

std::string emojiPicture(int id);
// The pictures of the two tab buttons with tab `selected` chosen (0 phrases, 1 emoji).
struct TabPictures {
    const char* phrases;
    const char* emoji;
};
TabPictures tabPictures(int selected);

// A person's line is the text first, then the name; a computer seat's the name first.
std::string personLine(std::string_view text, std::string_view name, std::string_view end);
std::string computerLine(std::string_view name, std::string_view text);
std::string typingNotice(std::string_view name);

// The history text is 24 units per piece it splits into at line feeds, never below the
// height of the window that shows it.
inline constexpr float kHistoryWidth = 569;
inline constexpr float kHistoryLine = 24;
inline constexpr float kHistoryMinHeight = 251;
float historyHeight(std::string_view history);

// Only white space, or nothing.
bool isBlank(std::string_view text);

}  // namespace game
