/*
 * Loads a map's board on first request, keeps it for the rest of the process, and finds squares on
 * it by kind.
 */
#include "support/MatchFixture.hpp"

#include <map>

#include "scenes/AssetDir.hpp"

namespace gametest {

const game::BoardData& board(int mapid) {
    static std::map<int, game::BoardData> boards;
    auto it = boards.find(mapid);
    if (it == boards.end()) {
        std::string error;
        auto b = game::BoardData::fromFile(
            scenes::assetDir() + "/boards/GameScene_" + std::to_string(mapid) + ".json", &error);
        EXPECT_TRUE(b) << error;
        // A failed load is stored too, as a default board, so later calls for that map neither
        // retry nor report again.
        it = boards.emplace(mapid, b ? *b : game::BoardData{}).first;
    }
    return it->second;
}

int firstSquareOf(int mapid, game::items kind, int from) {
    const auto& b = board(mapid);
    // Stays -1 when no square fits.
    int best = -1;
    for (const auto& sq : b.squares)
        if (sq.item == static_cast<int>(kind) && sq.id >= from && sq.id < b.endpoint &&
            (best < 0 || sq.id < best))
            best = sq.id;
    return best;
}

}  // namespace gametest
