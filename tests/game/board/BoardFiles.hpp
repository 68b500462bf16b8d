#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/board/BoardData.hpp"

namespace gametest {

// The shipped board of a map, found from this source file's place in the tree (the tests get
// no asset folder from the build).
inline std::string boardFile(int mapid) {
    const std::string here = __FILE__;
    const std::string root = here.substr(0, here.rfind("/tests/"));
    return root + "/assets/boards/GameScene_" + std::to_string(mapid) + ".json";
}

inline game::BoardData loadBoard(int mapid) {
    std::string error;
    auto board = game::BoardData::fromFile(boardFile(mapid), &error);
    if (!board) ADD_FAILURE() << error;
    return board.value_or(game::BoardData{});
}

}  // namespace gametest
