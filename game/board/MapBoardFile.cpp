/*
 * Builds a map's file path from its scene name and loads the board there, then hands it out only
 * if both the map number and the scene name inside agree with the map asked for.
 */
#include "game/board/MapBoardFile.hpp"

#include "game/board/BoardRules.hpp"

namespace game {

std::string mapBoardPath(const std::string& boardDir, int mapid) {
    return boardDir + "/" + gameSceneName(mapid) + ".json";
}

std::optional<BoardData> readMapBoard(const std::string& boardDir, int mapid, std::string* error) {
    const std::string path = mapBoardPath(boardDir, mapid);
    auto board = BoardData::fromFile(path, error);
    if (!board) return board;
    const std::string scene = gameSceneName(mapid);
    std::string wrong;
    // The number is compared first, so a file that differs in both is reported by its map number
    // alone.
    if (board->mapid != mapid)
        wrong = "holds the board of map " + std::to_string(board->mapid) + " (scene '" +
                board->scene + "'), not of map " + std::to_string(mapid);
    else if (board->scene != scene)
        wrong = "names the scene '" + board->scene + "', but map " + std::to_string(mapid) +
                " plays in '" + scene + "'";
    if (wrong.empty()) return board;
    if (error) *error = path + ": " + wrong;
    return std::nullopt;
}

}  // namespace game
