#pragma once

// The board file of a map: "GameScene_" followed by the map number, ".json", in the boards
// folder. Its name says which map it holds, and a file holding another map's board is refused:
// that map would vanish and another scene would play its board.

#include <optional>
#include <string>

#include "game/board/BoardData.hpp"

namespace game {

std::string mapBoardPath(const std::string& boardDir, int mapid);

// The board of map `mapid` from its file; nothing, with a message naming the file, when the
// file cannot be read or holds another map's board.
std::optional<BoardData> readMapBoard(const std::string& boardDir, int mapid, std::string* error);

}  // namespace game
