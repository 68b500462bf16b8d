#pragma once

// "create": the first message of a connection, announcing the player. Its fields are joined
// by "#*$#@" rather than "#", with "extra" standing between fields 9 and 10.

#include <optional>
#include <string>
#include <string_view>

namespace online {

struct CreateRequest {
    int gameCode = 9;
    int gameSize = 4;
    int gameTableId = 0;
    std::string userName;
    int mainAvatar = 0;
    int gameAvatar = 0;
    int gameRing = 0;
    int diceNum = 0;
    std::string userId;
    int ver = 1;
    std::string friendRoomCode;
    int teammatereq = 0;
};

inline constexpr std::string_view kCreateSeparator = "#*$#@";

std::string buildCreate(const CreateRequest& request);
// Null when the text is not a "create" of twelve fields with numbers where numbers belong.
std::optional<CreateRequest> parseCreate(std::string_view text);
// Whether the text starts as a "create" does (the relay's quick test).
bool isCreate(std::string_view text);

}  // namespace online
